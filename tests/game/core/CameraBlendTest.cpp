// How long the drawn camera takes to move when the camera director changes the view: the intro's blend
// to the first stage and the blend of a stage hand-over, read from the main camera's pose frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "game/balls/CourseWorld.h"
#include "game/core/CameraManager.h"
#include "game/core/LevelManager.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

struct Pose {
    double at;  // seconds since the change
    glm::vec3 position;
};

// The drawn camera's position after every frame for `seconds`.
std::vector<Pose> Follow(CourseWorld& world, float seconds) {
    std::vector<Pose> poses;
    const double start = world.game().time();
    while (world.game().time() - start < seconds) {
        world.game().Frame();
        engine::Camera* camera = engine::Camera::main();
        if (!camera) break;
        poses.push_back({world.game().time() - start, camera->transform().position()});
    }
    return poses;
}

// The moment after which the camera no longer moves.
double Arrival(const std::vector<Pose>& poses) {
    double arrived = poses.empty() ? 0 : poses.front().at;
    for (size_t i = 1; i < poses.size(); ++i)
        if (glm::distance(poses[i].position, poses[i - 1].position) > 1e-5f) arrived = poses[i].at;
    return arrived;
}

// The moment the camera first leaves where it stood when the change was made.
double Departure(const std::vector<Pose>& poses, glm::vec3 before, float near) {
    for (const Pose& p : poses)
        if (glm::distance(p.position, before) > near) return p.at;
    return -1;
}

}  // namespace

TEST(CameraBlend, TheDrawnCameraTakesThreeSecondsIntoTheFirstStageAndFourForAHandOver) {
    struct Case {
        const char* what;
        std::function<void()> change;
        double leaves;   // seconds after the change when the camera starts to move
        double arrives;  // and when it stands at its new view
    };
    const Case cases[] = {
        // A retry plays the intro: half a second towards the overview, then 3 s to the first stage.
        {"intro", [] { game::LevelManager::Instance()->TryAgin(); }, 0.0, 3.5},
        {"stage hand-over", [] { game::CameraManager::Instance()->ChangeCamera(); }, 0.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseWorld world(Course().Ground(-6, 10).Ground(12, 30).End({0, 0, 60}));
        ASSERT_NE(engine::Camera::main(), nullptr);
        const glm::vec3 before = engine::Camera::main()->transform().position();
        c.change();
        const std::vector<Pose> poses = Follow(world, 6.0f);
        ASSERT_FALSE(poses.empty());
        float farthest = 0;
        for (const Pose& p : poses) farthest = std::max(farthest, glm::distance(p.position, before));
        EXPECT_GT(farthest, 1.0f) << "the view moved";
        // Eased in and out: the first centimetre takes a few frames.
        EXPECT_NEAR(Departure(poses, before, 0.01f), c.leaves, 0.1);
        EXPECT_NEAR(Arrival(poses), c.arrives, 0.05);
    }
}
