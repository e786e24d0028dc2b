// A held ball's count on level 15, whose wide surface lets a ball come right up to the target: the
// count reads clear of the target's number and still shows the people the ball holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LabelScreenRect.h"
#include "engine/render/TextMesh.h"
#include "game/balls/BallBehavior.h"
#include "game/crowd/Targe.h"
#include "support/GameHarness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

game::BallBehavior* HeldBall(GameHarness& game) {
    for (game::BallBehavior* ball : game.scene().FindObjectsOfType<game::BallBehavior>())
        if (ball->canPoint && ball->canBigger()) return ball;
    return nullptr;
}

game::Targe* TargetInPlay(GameHarness& game) {
    for (game::Targe* target : game.scene().FindObjectsOfType<game::Targe>())
        if (target->needPeopleNumber() > 0) return target;
    return nullptr;
}

std::string Describe(const engine::ScreenRect& r) {
    return std::to_string(int(r.min.x)) + ".." + std::to_string(int(r.max.x)) + " x " +
           std::to_string(int(r.min.y)) + ".." + std::to_string(int(r.max.y));
}

}  // namespace

TEST(BallCountPlacement, AHeldBallsCountReadsClearOfTheTargetsNumberAndStillCounts) {
    // Held right in front of the target, and held far back on the surface (where the count stays
    // above the ball, as it always has).
    struct Case {
        const char* what;
        float metresBeforeTheTarget;
        bool staysAbove;
    };
    for (const Case c :
         {Case{"right in front of the target", 1.5f, false}, Case{"far back on the surface", 9.0f, true}}) {
        SCOPED_TRACE(c.what);
        HarnessOptions options;
        options.settings = {{"level", 15}};
        GameHarness game(options);
        ASSERT_TRUE(game.loaded()) << game.error();
        ASSERT_EQ(engine::Screen::width(), 540);
        ASSERT_EQ(engine::Screen::height(), 960);
        game.Step(4.5f);  // the intro
        game::Targe* target = TargetInPlay(game);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->CountLabel(), nullptr);
        const glm::vec3 goal = target->transform().position();

        game.PressAtWorld({goal.x, 0.0f, goal.z - c.metresBeforeTheTarget - 3.0f});
        game.Step(0.3f);
        game.MoveToWorld({goal.x, 0.0f, goal.z - c.metresBeforeTheTarget});
        for (int sample = 0; sample < 6; ++sample) {
            game.Step(0.25f);
            game::BallBehavior* ball = HeldBall(game);
            ASSERT_NE(ball, nullptr) << "sample " << sample;
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);

            // The count the ball shows is the people it holds.
            const int expected =
                int(std::trunc((ball->numberBigger() - game::BallBehavior::kStartInflation) * 3.0f + 1e-4f)) +
                1;
            EXPECT_EQ(ball->CountCreatMan(), expected);
            ASSERT_NE(ball->text, nullptr);
            EXPECT_EQ(ball->text->text, std::to_string(expected)) << "sample " << sample;

            const auto count = engine::LabelScreenRect(*camera, *ball->text);
            const auto number = engine::LabelScreenRect(*camera, *target->CountLabel());
            ASSERT_TRUE(count && number) << "sample " << sample;
            EXPECT_FALSE(count->Overlaps(*number))
                << "sample " << sample << ": the count (\"" << ball->text->text << "\") at "
                << Describe(*count) << " covers the target's number (\"" << target->CountLabel()->text
                << "\") at " << Describe(*number);

            // On or next to the ball: its centre within two ball radii (and a label) of the ball's.
            const float scale = ball->transform().localScale().x;
            const glm::vec3 centre = ball->transform().position() + glm::vec3(0, 0.5f * scale, 0);
            const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(centre));
            const glm::vec2 edge =
                glm::vec2(camera->WorldToScreenPoint(centre + camera->transform().right() * (0.5f * scale)));
            const float radius = glm::length(edge - at);
            const glm::vec2 offset = count->centre() - at;
            EXPECT_LT(glm::length(offset), 2.0f * radius + 2.0f * glm::length(count->halfSize()))
                << "sample " << sample;
            if (c.staysAbove) {
                EXPECT_GT(offset.y, radius * 0.5f) << "sample " << sample << ": above the ball";
                EXPECT_LT(std::abs(offset.x), radius * 0.5f) << "sample " << sample;
            }
        }
    }
}
