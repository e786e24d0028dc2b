// The world around a course: the level's theme gives the sky, the fog, a ground under the course and
// scenery beside it that nothing on the course can touch; an unknown theme falls back to the meadow
// with a clear line; the look goes with its level, and a level that names none gets the meadow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/CourseWorld.h"
#include "game/world/CourseTheme.h"
#include "game/world/ThemeLook.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

Course ThemedCourse(const std::string& theme) {
    return Course()
        .Ground(-6, 40)
        .Wall(-4.05f, -6, 40)
        .Wall(4.05f, -6, 40)
        .Add("Spikes", "hazard", {0, 0, 10})
        .End({0, 0, 40})
        .RootComponent({{"type", "CourseTheme"}, {"theme", theme}});
}

std::vector<engine::SceneObject*> Pieces(CourseWorld& world, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    engine::Transform* level = world.Level();
    for (int i = 0; level && i < level->childCount(); ++i)
        if (level->GetChild(i)->gameObject().name() == name) out.push_back(&level->GetChild(i)->gameObject());
    return out;
}

}  // namespace

class EveryTheme : public testing::TestWithParam<const char*> {};

TEST_P(EveryTheme, GivesItsSkyAGroundAndSceneryOutsideTheLane) {
    CourseWorld world(ThemedCourse(GetParam()));
    const game::ThemeLook* look = game::FindThemeLook(GetParam());
    ASSERT_NE(look, nullptr);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->skyTop, look->skyTop);
    EXPECT_EQ(camera->skyBottom, look->skyBottom);
    EXPECT_GT(camera->fogEnd, camera->fogStart);

    auto* theme = world.Level()->gameObject().GetComponent<game::CourseTheme>();
    ASSERT_NE(theme, nullptr);
    const auto scenery = Pieces(world, "Scenery");
    EXPECT_EQ(static_cast<int>(scenery.size()), theme->sceneryCount());
    EXPECT_GT(scenery.size(), 40u) << "a bare world";
    for (engine::SceneObject* piece : scenery) {
        // Drawn only: no collider, the default layer, clear of the walls, standing below the course.
        EXPECT_EQ(piece->GetComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(piece->layer(), 0);
        EXPECT_GT(std::abs(piece->transform().position().x), 4.3f + 2.9f);
        EXPECT_LT(piece->transform().position().y, 0.0f);
        EXPECT_NE(piece->GetComponent<engine::MeshRenderer>()->mesh.mesh, nullptr);
    }
    // The ground lies under the course, with its strip along the lane and past both of its ends.
    EXPECT_TRUE(camera->ground);
    EXPECT_LT(camera->groundHeight, -0.5f);
    EXPECT_EQ(camera->groundColor, look->ground);
    EXPECT_LT(camera->banks.x, -4.3f);
    EXPECT_GT(camera->banks.y, 4.3f);
    EXPECT_LT(camera->banks.z, -6.0f);
    EXPECT_GT(camera->banks.w, 40.0f);
}

INSTANTIATE_TEST_SUITE_P(CourseTheme, EveryTheme, testing::Values("meadow", "beach", "desert", "snow"));

TEST(CourseTheme, AnUnknownThemeSaysSoAndGetsTheMeadow) {
    CourseWorld world(ThemedCourse("moon"));
    EXPECT_TRUE(world.game().log().Contains("asks for the theme 'moon', which does not exist"));
    EXPECT_TRUE(world.game().log().Contains("meadow, beach, desert, snow"));
    EXPECT_EQ(engine::Camera::main()->skyBottom, game::DefaultThemeLook().skyBottom);
    EXPECT_GT(Pieces(world, "Scenery").size(), 40u);
}

TEST(CourseTheme, TheSameLevelAlwaysLooksTheSame) {
    auto positions = [] {
        CourseWorld world(ThemedCourse("snow"));
        std::vector<glm::vec3> out;
        for (engine::SceneObject* piece : Pieces(world, "Scenery"))
            out.push_back(piece->transform().position());
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

TEST(CourseTheme, TheLookGoesWithItsLevelAndALevelWithoutOneGetsTheMeadow) {
    // A desert level, then one that names no theme: the second gets the meadow.
    Course plain = Course().Ground(-6, 40).End({0, 0, 40});
    CourseWorld world({ThemedCourse("desert"), plain}, {});
    ASSERT_EQ(engine::Camera::main()->skyBottom, game::FindThemeLook("desert")->skyBottom);
    game::LevelManager::Instance()->NextLevel();
    world.game().Step(0.1f);
    const engine::Camera* camera = engine::Camera::main();
    EXPECT_EQ(camera->skyBottom, game::DefaultThemeLook().skyBottom);
    EXPECT_EQ(camera->groundColor, game::DefaultThemeLook().ground);
    EXPECT_TRUE(camera->ground);
    EXPECT_EQ(world.Level()->gameObject().GetComponent<game::CourseTheme>()->theme, "meadow");
    EXPECT_GT(Pieces(world, "Scenery").size(), 40u);
}

// A piece far down the course (here 270 km, through nodes inside nodes that each stay within a
// position's range) must not line the whole way with trees: the scenery stops after its most rows, and
// the course's own stretch still has its scenery.
TEST(CourseTheme, AFarAwayPieceLeavesTheSceneryBounded) {
    nlohmann::json far = {
        {"name", "FarGround"}, {"template", "templates/course/ground.json"}, {"position", {0, 0, 9000}}};
    for (int i = 0; i < 29; ++i)
        far = {{"name", "Far" + std::to_string(i)}, {"position", {0, 0, 9000}}, {"children", {far}}};
    CourseWorld world(ThemedCourse("meadow").Node(far));
    auto* theme = world.Level()->gameObject().GetComponent<game::CourseTheme>();
    ASSERT_NE(theme, nullptr);
    EXPECT_LE(theme->sceneryCount(), 4000);
    int near = 0;
    for (engine::SceneObject* piece : Pieces(world, "Scenery"))
        if (std::abs(piece->transform().position().z - 17.0f) < 23.0f) ++near;
    EXPECT_GT(near, 10) << "the course itself keeps its scenery";
}
