/*
 * Checks the platform services through their static calls, which reach whatever InstallPlatform
 * has put into an Engine. Each test builds its own Engine, installs the services with options from
 * Headless where it needs them, makes calls, and then reads back what the services recorded:
 * haptic calls, analytics lines, SDK calls or log text. Work that completes later is driven by
 * engine.Frame, so a test that expects a completion has to run a frame between the call and the
 * check. Files go into a temporary folder and are read again through FileLines.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceModel.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/Register.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SocialSdk.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// With hapticDevice false the haptics get the null backend, which records calls and touches no
// hardware. Left at their defaults, the two parameters give analytics that stay in memory and the
// device name "PC".
PlatformOptions Headless(const std::string& dataDir = {}, const std::string& model = {}) {
    PlatformOptions o;
    o.dataDir = dataDir;
    o.hapticDevice = false;
    o.deviceModel = model;
    return o;
}

// Reads the file afresh on each call, so it sees just what has reached the disk by then. A file
// that cannot be opened gives an empty list, which the size checks of the callers then report.
std::vector<std::string> FileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// InstallPlatform is left out on purpose here: the static calls must cope with an engine that has
// no services. The facts about device and screen still have to answer, with their defaults.
TEST(Platform, WithoutTheServicesEveryCallDoesNothing) {
    Engine engine;
    Haptics::PlayOneShot(0);
    Analytics::Initialize();
    SocialSdk::Init([] { FAIL() << "no SDK, no completion"; });
    // With the SDK installed a completion would arrive in the next frame, so one is run here to
    // show that the callback above stays unused.
    engine.Frame(0.02f);
    EXPECT_TRUE(Haptics::calls().empty());
    EXPECT_EQ(Haptics::callCount(), 0u);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(DeviceModel::Name(), "PC");
    EXPECT_EQ(Screen::width(), Screen::kDefaultWidth);
}

TEST(Platform, NullHapticsRecordsEveryCallAndCanBeMadeToFail) {
    testing_support::LogCapture log;
    Engine engine;
    InstallPlatform(engine, Headless());
    EXPECT_TRUE(log.Contains("platform: haptics: null"));
    ASSERT_NE(Haptics::Get(), nullptr);
    EXPECT_STREQ(Haptics::Get()->backend().name(), "null");

    // Selection has the value 0, which is what the check of kind below compares with.
    Haptics::PlayOneShot(static_cast<int>(HapticKind::Selection), true, false);
    Haptics::StartContinuous(0.5f, 0.25f, 1.5f, 3, nullptr);
    Haptics::StopContinuous();
    ASSERT_EQ(Haptics::calls().size(), 3u);
    EXPECT_EQ(Haptics::calls()[0].type, Haptics::Call::Type::OneShot);
    EXPECT_EQ(Haptics::calls()[0].kind, 0);
    EXPECT_TRUE(Haptics::calls()[0].flags[0]);
    EXPECT_EQ(Haptics::calls()[1].type, Haptics::Call::Type::ContinuousStart);
    EXPECT_FLOAT_EQ(Haptics::calls()[1].duration, 1.5f);
    EXPECT_EQ(Haptics::calls()[1].kind, 3);
    EXPECT_EQ(Haptics::calls()[2].type, Haptics::Call::Type::ContinuousStop);

    // The downcast holds because Headless asked for no haptic device and so got the null backend.
    // With another backend it would be undefined behaviour.
    auto& backend = static_cast<NullHaptics&>(Haptics::Get()->backend());
    backend.SetFailure("motor gone");
    EXPECT_THROW(Haptics::PlayOneShot(0), HapticsError);
    // Three calls from above plus the one that threw make 4, so the record is written before the
    // backend gets to fail.
    EXPECT_EQ(Haptics::callCount(), 4u) << "a failing call is still recorded";
    backend.SetFailure("");
    EXPECT_NO_THROW(Haptics::PlayOneShot(0));

    // The record is bounded; the count is not.
    for (size_t i = 0; i < Haptics::kMaxRecorded + 10; ++i) Haptics::PlayOneShot(1);
    EXPECT_EQ(Haptics::calls().size(), Haptics::kMaxRecorded);
    // Before the loop there were 5 calls: three plain ones, one that threw and one after the
    // failure was cleared. The loop adds kMaxRecorded + 10, which gives kMaxRecorded + 15, while
    // the list stops at kMaxRecorded.
    EXPECT_EQ(Haptics::callCount(), Haptics::kMaxRecorded + 15);
}

TEST(Platform, SdlRumblePulsesGrowWithTheKind) {
    EXPECT_LT(SdlHaptics::PulseOf(static_cast<int>(HapticKind::LightImpact)).strength,
              SdlHaptics::PulseOf(static_cast<int>(HapticKind::HeavyImpact)).strength);
    // Kind 0 must give a pulse of some length, because a length of 0 is how PulseOf answers for a
    // kind it does not know.
    EXPECT_GT(SdlHaptics::PulseOf(0).milliseconds, 0u);
    EXPECT_EQ(SdlHaptics::PulseOf(99).milliseconds, 0u) << "unknown kinds play nothing";
}

TEST(Platform, AnalyticsWritesOneJsonLinePerCall) {
    testing_support::TempDir dir;
    Engine engine;
    InstallPlatform(engine, Headless(dir.path()));
    // One frame is run first so that the "frame" field has something to show: the lines written
    // afterwards must carry 1.
    engine.Frame(0.02f);
    Analytics::Initialize();
    Analytics::SetCustomDimension(1, "new_user_tag \"quoted\"");
    EXPECT_TRUE(Analytics::Get()->initialized());

    const std::vector<std::string> lines = FileLines(dir.File("events.jsonl"));
    // An ASSERT, because lines[0] and lines[1] are parsed below and a shorter list would be read
    // past its end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines, Analytics::Get()->lines());
    const auto first = nlohmann::json::parse(lines[0]);
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(first["event"], "initialize");
    EXPECT_EQ(first["frame"], 1);
    EXPECT_EQ(second["event"], "setCustomDimension");
    EXPECT_EQ(second["index"], 1);
    // The quotes have to be escaped in the file and come back unchanged from the parser; written
    // raw they would break the line as JSON.
    EXPECT_EQ(second["value"], "new_user_tag \"quoted\"");

    // A second run appends.
    Analytics::Initialize();
    // Two lines from before plus one: the file is not truncated, and a repeated Initialize is
    // written like the first.
    EXPECT_EQ(FileLines(dir.File("events.jsonl")).size(), 3u);
}

TEST(Platform, AnalyticsThatCannotWriteLogsOnceAndKeepsTheLinesInMemory) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    // The stream is a temporary, so the file is closed at the end of this statement. A folder
    // cannot be made below a regular file, which makes the write fail whatever rights the test
    // runs with.
    std::ofstream(dir.File("blocker")) << "a file where the folder should be";
    Engine engine;
    InstallPlatform(engine, Headless(dir.File("blocker/sub")));
    Analytics::Initialize();
    Analytics::SetCustomDimension(1, "x");
    // Both calls fail to write, but only one message is logged; both lines are still kept in
    // memory.
    EXPECT_EQ(log.Count("analytics: cannot append"), 1);
    EXPECT_EQ(Analytics::Get()->lines().size(), 2u);

    Engine memoryOnly;
    InstallPlatform(memoryOnly, Headless());
    Analytics::Initialize();
    EXPECT_TRUE(Analytics::Get()->filePath().empty()) << "no data folder: memory only";
    // One line, not three: the static calls now reach the service of the engine installed last,
    // although the first engine is still alive.
    EXPECT_EQ(Analytics::Get()->lines().size(), 1u);
}

TEST(Platform, SocialSdkInitCompletesOnTheNextFrameWithCallbacksInOrder) {
    testing_support::LogCapture log;
    Engine engine;
    InstallPlatform(engine, Headless());
    // The callbacks hold this by reference and run inside engine.Frame, so it has to live until
    // that frame is over.
    std::vector<std::string> order;
    SocialSdk::Init([&] { order.push_back("first"); });
    SocialSdk::Init([&] {
        order.push_back("second");
        SocialSdk::ActivateApp();
    });
    EXPECT_FALSE(SocialSdk::IsInitialized()) << "not in the frame Init was called in";
    engine.Frame(0.02f);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(SocialSdk::Get()->activations(), 1);
    SocialSdk::SetAdvertiserTracking(true);
    SocialSdk::SetAutoLogAppEvents(true);
    EXPECT_TRUE(SocialSdk::Get()->advertiserTracking());
    EXPECT_TRUE(SocialSdk::Get()->autoLogAppEvents());
    // Both Init calls are noted when made and both completions in the frame after. ActivateApp
    // follows them because the second callback makes that call, after its own completion was
    // noted.
    EXPECT_EQ(SocialSdk::Get()->calls(),
              (std::vector<std::string>{"Init", "Init", "init complete", "init complete", "ActivateApp",
                                        "SetAdvertiserTracking(true)", "SetAutoLogAppEvents(true)"}));
    EXPECT_TRUE(log.Contains("social: ActivateApp"));
}

TEST(Platform, SocialSdkInitThatFailsLeavesItUninitialisedButStillCallsBack) {
    Engine engine;
    InstallPlatform(engine, Headless());
    SocialSdk::Get()->SetInitFails(true);
    int called = 0;
    SocialSdk::Init([&] { ++called; });
    engine.Frame(0.02f);
    // The callback takes no result, so a caller learns of the failure by asking IsInitialized.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(SocialSdk::IsInitialized());

    // A callback that calls Init again waits for the frame after.
    SocialSdk::Get()->SetInitFails(false);
    // The outer callback runs in the first frame and queues the inner one, which leaves called at
    // 1; the second frame brings it to 2. If the queue were worked off until empty, both would run
    // in the first frame.
    SocialSdk::Init([&] { SocialSdk::Init([&] { ++called; }); });
    engine.Frame(0.02f);
    EXPECT_EQ(called, 1);
    engine.Frame(0.02f);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(SocialSdk::IsInitialized());
}

TEST(Platform, DeviceModelApplicationAndScreenFacts) {
    testing_support::TempDir dir;
    Engine engine;
    InstallPlatform(engine, Headless({}, "iPad8,1"));
    EXPECT_EQ(DeviceModel::Name(), "iPad8,1");
    EXPECT_EQ(Application::dataPath(), "./") << "settings in memory";
    engine.settings().Open(dir.path());
    // Once the settings are opened on a folder, dataPath follows it and has a slash at the end, so
    // file names can be appended directly.
    EXPECT_EQ(Application::dataPath(), dir.path() + "/");
    EXPECT_EQ(Application::productName(), "Crowdburst");
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Application::platform().empty());

    Screen::SetSize(1125, 2436);
    EXPECT_EQ(Screen::width(), 1125);
    EXPECT_EQ(Screen::height(), 2436);
    Screen::SetSize(0, -5);  // a minimised window: never a zero to divide by
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);

    Engine other;
    InstallPlatform(other, Headless());
    // The name belongs to the installation: a second one without a model goes back to "PC" instead
    // of keeping the earlier name.
    EXPECT_EQ(DeviceModel::Name(), "PC");
}

}  // namespace
