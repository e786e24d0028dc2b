// Analytics and social-network SDK start-up, through the platform's local back ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/Register.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/CoreFixture.h"
#include "support/LogCapture.h"

using namespace testing_support;

namespace {

// Starts the analytics and social-network components in a small world and reads back what the
// platform's local back ends recorded. A test builds a Launch on a temporary data directory, which
// installs the platform into the world's engine; AddServices then loads a scene holding both
// initializers, and frames are stepped so that deferred work can complete. Platform installation
// has to come before the scene load, because the components call into it while loading. Two
// launches over one directory act as two runs on the same device: settings written by the first
// are found by the second.
struct Launch {
    explicit Launch(const std::string& dataDir) : world(dataDir) {
        engine::InstallPlatform(world.engine(),
                                {.dataDir = dataDir, .hapticDevice = false, .deviceModel = {}});
    }
    void AddServices() {
        ASSERT_TRUE(
            world.LoadScene({{{"name", "Services"},
                              {"components", {{{"type", "GAInitializer"}}, {{"type", "FBInitializer"}}}}}}));
    }
    // Counts the lines containing the fragment, so a line that holds it twice still counts once.
    // Callers put escaped quotes around an event name to match the whole quoted token and not a
    // longer word.
    int AnalyticsLines(const std::string& fragment) {
        const auto& lines = engine::Analytics::Get()->lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    CoreWorld world;
};

TEST(Startup, OnlyTheFirstLaunchOnADeviceSetsTheNewUserDimension) {
    TempDir data;
    {
        // The inner scope ends the first launch before the second opens the same directory.
        Launch first(data.path());
        EXPECT_FALSE(first.world.engine().settings().HasKey("FirstInitGAPrefKey"));
        first.AddServices();
        first.world.Frame();
        EXPECT_TRUE(engine::Analytics::Get()->initialized());
        EXPECT_EQ(first.AnalyticsLines("\"initialize\""), 1);
        EXPECT_EQ(first.AnalyticsLines("\"new_user_tag\""), 1);
        EXPECT_EQ(first.world.engine().settings().GetInt("FirstInitGAPrefKey"), 1);
        first.world.Step(1);
        EXPECT_EQ(first.AnalyticsLines("setCustomDimension"), 1);
    }
    Launch second(data.path());
    second.AddServices();
    second.world.Step(1);
    // One, not two: the lines of the first launch must not carry over into the second.
    EXPECT_EQ(second.AnalyticsLines("\"initialize\""), 1);
    EXPECT_EQ(second.AnalyticsLines("setCustomDimension"), 0);
    EXPECT_EQ(second.world.engine().settings().GetInt("FirstInitGAPrefKey"), 1);
}

TEST(Startup, TheSocialSdkStartsOnceAndALaterLoadOnlyReportsTheActivation) {
    TempDir data;
    Launch launch(data.path());
    engine::SocialSdk* sdk = engine::SocialSdk::Get();
    launch.AddServices();
    // Checked before any frame has run, so Init has to be called during the scene load itself.
    EXPECT_EQ(sdk->calls(), (std::vector<std::string>{"Init"}));
    launch.world.Frame();  // the SDK completes at the next frame
    EXPECT_TRUE(sdk->advertiserTracking());
    EXPECT_TRUE(sdk->autoLogAppEvents());
    EXPECT_EQ(sdk->activations(), 1);

    // Another load of a scene with the start-up component, with the SDK up.
    const size_t before = sdk->calls().size();
    launch.AddServices();
    launch.world.Step(2);
    EXPECT_EQ(sdk->activations(), 2);
    // Compares only the calls made after the second load, so a repeated Init would show up here.
    EXPECT_EQ(std::vector<std::string>(sdk->calls().begin() + static_cast<long>(before), sdk->calls().end()),
              (std::vector<std::string>{"ActivateApp"}));
}

TEST(Startup, AFailedSocialSdkStartIsLoggedAndPlayGoesOn) {
    TempDir data;
    LogCapture log;
    Launch launch(data.path());
    // Has to precede AddServices, since Init is already called while the scene loads.
    engine::SocialSdk::Get()->SetInitFails(true);
    launch.AddServices();
    launch.world.Step(2);
    EXPECT_EQ(log.Count("Failed to Initialize the social-network SDK"), 1);
    EXPECT_EQ(engine::SocialSdk::Get()->activations(), 0);
    EXPECT_TRUE(engine::SocialSdk::Get()->advertiserTracking())
        << "the completion's settings still go through";
}

TEST(Startup, TheSdkCompletionStillRunsWhenItsComponentWentAwayFirst) {
    TempDir data;
    Launch launch(data.path());
    launch.AddServices();
    engine::Destroy(launch.world.scene().Find("Services"));
    launch.world.scene().RemoveDestroyed();  // gone before the SDK completes at the next frame
    launch.world.Step(2);
    EXPECT_EQ(engine::SocialSdk::Get()->activations(), 1);
    EXPECT_TRUE(engine::SocialSdk::Get()->autoLogAppEvents());
}

}  // namespace
