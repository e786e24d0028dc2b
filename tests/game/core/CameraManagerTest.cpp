// The camera director's intro at every level load and its stage hand-overs.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreFixture.h"
#include "game/core/CoreLevels.h"
#include "game/core/LevelManager.h"

using namespace testing_support;
using game::CameraManager;
using game::LevelManager;

namespace {

class CameraIntro : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddTemplate("levels/test_a.json", LevelJson("A", 3));
        world.AddTemplate("levels/test_b.json", LevelJson("B", 1));
        ASSERT_TRUE(world.LoadScene(ManagersJson({"levels/test_a.json", "levels/test_b.json"})));
        director = CameraManager::Instance();
        levels = LevelManager::Instance();
    }
    // Whether the camera named `name` of the level in play is active.
    bool Active(const std::string& name) {
        engine::Transform* camera = levels->_currentLevelItem->transform().Find("Cameras/" + name);
        return camera && camera->gameObject().activeSelf();
    }
    // Which grounds of the level in play have their collider enabled, "1" or "0" per stage.
    std::string SolidGrounds() {
        std::string solid;
        for (int i = 0; i < 3; ++i) {
            engine::Transform* ground =
                levels->_currentLevelItem->transform().Find("Grounds/Ground" + std::to_string(i));
            solid +=
                ground && ground->gameObject().GetComponent<engine::BoxCollider>()->enabled() ? "1" : "0";
        }
        return solid;
    }
    // Frames until `seconds` of game time have passed since `from` (delayed calls due by then have run).
    void RunUntil(double from, double seconds) {
        while (world.Now() < from + seconds - 1e-6) world.Frame();
    }

    CoreWorld world;
    CameraManager* director = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(CameraIntro, OverviewAtOnceThenAThreeSecondBlendFromHalfASecondAndTheGateAtThreeAndAHalf) {
    world.Frame();  // the first level load
    const double loaded = world.Now();
    EXPECT_TRUE(Active("Overview"));
    EXPECT_FALSE(Active("Stage0"));
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 3.0f);
    EXPECT_FALSE(director->switchCamera) << "cleared until the intro reaches the first stage";
    EXPECT_EQ(director->cameraNumber, 4);
    EXPECT_EQ(&director->cameraContainer(), &levels->_currentLevelItem->cameraContainer)
        << "the level's own list";

    RunUntil(loaded, 0.45);
    EXPECT_TRUE(Active("Overview"));
    RunUntil(loaded, 0.5);
    EXPECT_TRUE(Active("Stage0"));
    EXPECT_FALSE(Active("Overview"));
    EXPECT_TRUE(director->switchCamera);
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 3.0f) << "the blend to the first stage is the intro's";

    RunUntil(loaded, 3.45);
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 3.0f);
    RunUntil(loaded, 3.5);
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 4.0f) << "stage hand-overs blend over 4 s";
    EXPECT_TRUE(director->switchCamera);

    // Every ordinary level load plays the whole intro again.
    levels->NextLevel();
    EXPECT_TRUE(Active("Overview"));
    EXPECT_FALSE(Active("Stage0"));
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 3.0f);
    EXPECT_EQ(director->cameraNumber, 2);
}

TEST_F(CameraIntro, ALevelLoadBeforeTheIntroReachedItsFirstStageShowsTheNewFirstStageAtOnce) {
    world.Frame();
    const double firstLoad = world.Now();
    world.Step(0.2f);
    levels->TryAgin();
    EXPECT_TRUE(Active("Stage0")) << "the new level's first stage at once";
    EXPECT_FALSE(Active("Overview"));
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 4.0f);
    EXPECT_TRUE(director->switchCamera);

    // The earlier load's Switch still comes, on the new level's cameras, and its end 3 s later.
    RunUntil(firstLoad, 0.5);
    EXPECT_TRUE(Active("Stage0"));
    EXPECT_FALSE(Active("Overview"));
    levels->TryAgin();  // a load now plays the full intro again
    EXPECT_TRUE(Active("Overview"));
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 3.0f);
    RunUntil(firstLoad, 3.5);
    EXPECT_FLOAT_EQ(director->defaultBlendSeconds(), 4.0f) << "the first intro's end arrives on time";
}

TEST_F(CameraIntro, EachHandOverStepsOneStageOnAndShortensTheLevelsOwnList) {
    world.Step(4.0f);
    ASSERT_TRUE(Active("Stage0"));
    EXPECT_EQ(SolidGrounds(), "100");
    director->ChangeCamera();
    EXPECT_FALSE(Active("Stage0"));
    EXPECT_TRUE(Active("Stage1"));
    EXPECT_EQ(SolidGrounds(), "010") << "the next stage's ground becomes solid";
    EXPECT_EQ(levels->_currentLevelItem->GroundContainer.size(), 2u);
    director->ChangeCamera();
    EXPECT_EQ(SolidGrounds(), "001");
    EXPECT_TRUE(Active("Stage2"));
    EXPECT_FALSE(Active("Stage1"));
    EXPECT_EQ(director->cameraContainer().size(), 2u);
    EXPECT_EQ(levels->_currentLevelItem->cameraContainer.size(), 2u);
    EXPECT_EQ(director->cameraNumber - static_cast<int>(director->cameraContainer().size()), 2)
        << "two stages passed";
    EXPECT_FALSE(Active("Overview"));

    // The next build starts from the template again.
    levels->TryAgin();
    EXPECT_EQ(director->cameraContainer().size(), 4u);
    EXPECT_EQ(director->cameraNumber, 4);
}

}  // namespace
