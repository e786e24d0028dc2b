// The bouncing traps of a shipped level stay in their pens (the lane walls on the sides, two rails
// ahead and behind) however long they run: at 1/60 s a frame with the crowd walking through them, alone
// for a minute, and under 5-second frames. The mace is fast and its contacts with the rails are on its
// rounded top, so any motion off its frozen height would lift it over the walls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

constexpr int kTrapLevel = 9;          // two traps: stage 1 between rails 1 and 2, stage 3 between 3 and 4
constexpr float kDepthAllowed = 0.1f;  // how far the mace may press into a wall or rail at a bounce

engine::Bounds BoundsOf(const std::string& path) {
    engine::Transform* t = game::LevelManager::Instance()->_currentLevelItem->transform().Find(path);
    EXPECT_TRUE(t) << path;
    const auto* c = t ? t->gameObject().GetComponent<engine::Collider>() : nullptr;
    EXPECT_TRUE(c) << path;
    return c ? c->bounds() : engine::Bounds{};
}

struct Pen {
    std::string trap;
    engine::Ref<engine::SceneObject> object;
    float left, right, back, front;  // the inner faces of the walls and rails
    float height;                    // where the trap started
};

Pen PenOf(const std::string& trap, const std::string& backRail, const std::string& frontRail) {
    Pen pen;
    pen.trap = trap;
    engine::Transform* t = game::LevelManager::Instance()->_currentLevelItem->transform().Find(trap);
    EXPECT_TRUE(t) << trap;
    if (t) pen.object = engine::Ref<engine::SceneObject>(&t->gameObject());
    pen.left = BoundsOf("Course/WallLeft").max.x;
    pen.right = BoundsOf("Course/WallRight").min.x;
    pen.back = BoundsOf(backRail).max.z;
    pen.front = BoundsOf(frontRail).min.z;
    pen.height = t ? t->position().y : 0.0f;
    return pen;
}

}  // namespace

TEST(BouncingTrapPen, TheMaceStaysBetweenTheLaneWallsAndItsRailsForAsLongAsItRuns) {
    const struct {
        const char* name;
        bool autoplay;
        float frameSeconds;  // 0: the harness's 1/60 s
        int frames;
        float gameSecondsAtLeast;
    } cases[] = {
        {"the built-in player plays the level", true, 0.0f, 60 * 60, 30.0f},
        {"alone for a minute", false, 0.0f, 60 * 60, 60.0f},
        {"5-second frames", false, 5.0f, 200, 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarnessOptions options;
        options.settings = {{"level", kTrapLevel}};
        options.autoplay = c.autoplay;
        GameHarness game(options);
        ASSERT_TRUE(game.loaded()) << game.error();
        game.Frames(2);  // the level is built
        std::vector<Pen> pens = {PenOf("Course/Trap1", "Course/Rail1", "Course/Rail2"),
                                 PenOf("Course/Trap2", "Course/Rail3", "Course/Rail4")};
        const double start = game.time();
        int escapes = 0;
        for (int i = 0; i < c.frames && escapes == 0; ++i) {
            if (c.frameSeconds > 0) {
                game.engine().Frame(c.frameSeconds);
            } else {
                game.Frame();
            }
            bool anyLeft = false;
            for (const Pen& pen : pens) {
                if (!pen.object) continue;  // the level is over and gone
                anyLeft = true;
                const engine::Bounds mace = pen.object->GetComponent<engine::Collider>()->bounds();
                const glm::vec3 at = pen.object->transform().position();
                const bool inPen =
                    mace.min.x >= pen.left - kDepthAllowed && mace.max.x <= pen.right + kDepthAllowed &&
                    mace.min.z >= pen.back - kDepthAllowed && mace.max.z <= pen.front + kDepthAllowed;
                const bool atHeight = std::abs(at.y - pen.height) < 1e-3f;
                if (!inPen || !atHeight) {
                    ADD_FAILURE() << pen.trap << (inPen ? " left its height" : " left its pen") << " at "
                                  << game.time() << " s: " << at.x << ", " << at.y << ", " << at.z;
                    ++escapes;
                }
            }
            if (!anyLeft) break;
        }
        EXPECT_GE(game.time() - start, c.gameSecondsAtLeast);
        for (const Pen& pen : pens) {
            if (!pen.object) continue;
            EXPECT_NEAR(glm::length(pen.object->GetComponent<engine::Rigidbody>()->velocity()), 5.0f, 1e-3f)
                << pen.trap << " still flies at its speed";
        }
    }
}
