/*
 * Builds a Runtime over a scratch asset folder and drives it headless, without drawing. The
 * fixture writes two small scenes and the options; a test changes what it needs before calling
 * Create, since the runtime is built from those options, and then loads a scene by build index and
 * runs it. A Counter component in the boot scene makes the frames visible and can ask the engine
 * to quit. Between them the tests cover the reasons a run stops, refused options, the report and
 * saved settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Runtime;
using engine::RuntimeOptions;

namespace {

// Counts its frames and asks the engine to quit after `quitAfter` of them (0: never).
class Counter : public engine::Component {
public:
    int frames = 0;
    int quitAfter = 0;
    // Lets a scene file set `quitAfter` under this name. `frames` is not declared, so it starts
    // from 0 with each new component.
    static void DeclareFields(engine::FieldList<Counter>& f) { f.Field("quitAfter", &Counter::quitAfter); }
    void Update() override {
        // The count goes up before the comparison, so the first Update sees 1 and a `quitAfter` of
        // 0 is not matched. Testing for equality makes the request once instead of on every later
        // frame.
        if (++frames == quitAfter) scene().engine().Quit();
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        // An ofstream does not create folders, so without this the scene files would silently fail
        // to be written.
        std::filesystem::create_directories(assets.File("scenes"));
        Scene("boot", R"({ "name": "Counter", "components": [ { "type": "Counter" } ] })");
        Scene("game", R"({ "name": "Game" })");
        options.assetRoot = assets.path();
        options.dataDir = data.path();
        options.headless = options.noRender = true;
        options.hapticDevice = false;
    }
    // Splices `root`, the JSON text of the scene's objects, into a scene file. Writing a name
    // again replaces the file, as opening an ofstream truncates it. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before a runtime reads it.
    void Scene(const std::string& name, const std::string& root) {
        std::ofstream(assets.File("scenes/" + name + ".json"))
            << R"({ "name": ")" + name + R"(", "objects": [ )" + root + " ] }";
    }
    // Registers Counter through the callback, so that the type name in the boot scene can be
    // resolved when the scene is built.
    std::unique_ptr<Runtime> Create(std::string* error = nullptr) {
        return Runtime::Create(
            options, [](engine::ComponentRegistry& r) { r.Register<Counter>("Counter"); }, error);
    }
    // Looks the object up by name in the current scene and gives null if it is not there. Fetch it
    // again after loading another scene, since the first scene's Counter is gone by then.
    Counter* CounterOf(Runtime& runtime) {
        engine::SceneObject* o = runtime.engine().scene().Find("Counter");
        return o ? o->GetComponent<Counter>() : nullptr;
    }

    // These belong to the fixture, while a runtime is a local of the test body, so the log and
    // both folders outlast every runtime.
    testing_support::LogCapture log;
    testing_support::TempDir assets;
    testing_support::TempDir data;
    RuntimeOptions options;
};

TEST_F(RuntimeTest, BuildsAnEngineThatLoadsScenesByBuildIndexAndRunsToALimit) {
    auto runtime = Create();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(runtime->LoadScene(0));
    EXPECT_EQ(runtime->Run(engine::RunLimits::Frames(30)), Runtime::StopReason::Frames);
    EXPECT_EQ(CounterOf(*runtime)->frames, 30);
    EXPECT_NEAR(runtime->engine().time().time(), 0.5, 1e-4);  // 1/60 s a frame

    Counter* counter = CounterOf(*runtime);
    // The counter goes on from 30, so the condition is met 15 frames into this run, long before
    // its limit of 100.
    EXPECT_EQ(runtime->Run({.frames = 100, .stop = [counter] { return counter->frames == 45; }}),
              Runtime::StopReason::Condition);
    // Counts over both runs, 30 + 15, and does not restart with each call to Run.
    EXPECT_EQ(runtime->framesRun(), 45);

    ASSERT_TRUE(runtime->LoadScene(1));
    EXPECT_EQ(runtime->engine().scene().buildIndex(), 1);
    EXPECT_NE(runtime->engine().scene().Find("Game"), nullptr);
    EXPECT_EQ(runtime->engine().scene().Find("Counter"), nullptr);

    // Build indices start at 0, so with two scenes 2 is the first one out of range. It is refused
    // with a log line.
    EXPECT_FALSE(runtime->LoadScene(2));
    EXPECT_TRUE(log.Contains("runtime: there is no scene of build index 2 (the build has 2)"));
}

TEST_F(RuntimeTest, TheGameQuittingEndsTheRun) {
    // Replaces the fixture's boot scene, and does so before Create so that the runtime finds the
    // new one.
    Scene("boot", R"({ "name": "Counter", "components": [ { "type": "Counter", "quitAfter": 12 } ] })");
    auto runtime = Create();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(runtime->LoadScene(0));
    // No limit is set here, so the run ends through Quit. The frame that asks for it is counted,
    // and none follows: 12 in all.
    EXPECT_EQ(runtime->Run({}), Runtime::StopReason::Quit);
    EXPECT_EQ(runtime->framesRun(), 12);
}

TEST_F(RuntimeTest, RefusesWhatCannotWorkWithOneLine) {
    struct Case {
        const char* what;
        std::function<void(RuntimeOptions&)> change;
        const char* error;
    };
    const Case cases[] = {
        {"no assets", [](RuntimeOptions& o) { o.assetRoot = "/nonexistent/assets"; },
         "no assets folder at '/nonexistent/assets'"},
        {"missing script", [](RuntimeOptions& o) { o.inputScript = "/nonexistent/script.txt"; },
         "cannot read the input script '/nonexistent/script.txt'"},
        {"screenshot without drawing", [](RuntimeOptions& o) { o.screenshotFile = "x.png"; },
         "screenshots need drawing; drop --no-render"},
        {"interval without folder",
         [](RuntimeOptions& o) {
             // Drawing is switched on so that the missing folder is what the options are refused
             // for.
             o.noRender = false;
             o.screenshotEvery = 1;
         },
         "screenshots every few seconds need a folder"},
        {"zero width", [](RuntimeOptions& o) { o.width = 0; }, "the window size must be between 1 and 16384"},
        {"long frame time", [](RuntimeOptions& o) { o.fixedFrameTime = 2; },
         "the frame time must be between"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases edit the fixture's shared options, so these are put back after each one;
        // otherwise a later case would carry the earlier mistakes too.
        RuntimeOptions saved = options;
        c.change(options);
        std::string error;
        EXPECT_EQ(Create(&error), nullptr);
        // rfind from position 0 can match only at the start, so the message must begin with the
        // expected text but may go on after it, for example with the permitted range.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        options = saved;
    }
}

TEST_F(RuntimeTest, TheReportHoldsTheRunAndTheGamesFields) {
    options.seed = 42;
    auto runtime = Create();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(runtime->LoadScene(0));
    engine::GameHooks* hooks = engine::GameHooks::Find();
    ASSERT_EQ(hooks, &runtime->hooks());
    EXPECT_EQ(hooks->LevelsPlayed(), -1);  // the game has not said
    int played = 0;
    // The query is kept and asked when the report is made, not sampled here: `played` becomes 3
    // only after the run, and the report shows 3. What it captures has to live until then.
    hooks->SetLevelsPlayedQuery([&played] { return played; });
    hooks->AddReportField("money", [] { return engine::Json(5); });
    hooks->AddReportField("money", [] { return engine::Json(7); });  // replaces the earlier one
    runtime->AddReportField("stage", [] { return engine::Json("two"); });
    runtime->Run(engine::RunLimits::Frames(6));
    played = 3;

    const engine::Json report = runtime->Report();
    EXPECT_EQ(report["frames"], 6);
    EXPECT_EQ(report["seed"], 42);
    EXPECT_EQ(report["scene"], 0);
    EXPECT_EQ(report["levelsPlayed"], 3);
    EXPECT_EQ(report["money"], 7);
    EXPECT_EQ(report["stage"], "two");
}

TEST_F(RuntimeTest, SettingsLiveInTheDataFolderAndAreWrittenWhenTheRunEnds) {
    {
        // Leaving this block destroys the runtime, which puts the setting on disk. The second
        // runtime must be created after that, from the same data folder, to find it.
        auto runtime = Create();
        ASSERT_NE(runtime, nullptr);
        runtime->engine().settings().SetInt("level",
                                            4);  // before any frame: only the end of the run writes it
    }
    options.seed = 2;
    auto again = Create();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->engine().settings().GetInt("level"), 4);
}

}  // namespace

namespace {

TEST_F(RuntimeTest, ContentThatFailsToBuildDuringPlayStopsTheRun) {
    auto runtime = Create();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(runtime->LoadScene(0));
    EXPECT_EQ(runtime->Run(engine::RunLimits::Frames(2)), Runtime::StopReason::Frames);
    // A level template broken after the start-up check (edited while the game runs, say).
    auto* broken = runtime->content().assets().Register(
        "levels/level_01.json",
        std::make_unique<engine::Template>(
            "levels/level_01.json", nlohmann::json::parse(R"({ "components": [ { "type": "Nope" } ] })")));
    // The failure comes back as null and is also recorded in the content. Nothing stops at this
    // point; the next Run acts on the record.
    EXPECT_EQ(runtime->content().Instantiate(*broken, nullptr), nullptr);

    EXPECT_EQ(runtime->Run(engine::RunLimits::Frames(30)), Runtime::StopReason::ContentFailed);
    // The 2 frames of the first run plus 1 of the second, far short of its limit of 30.
    EXPECT_EQ(runtime->framesRun(), 3);  // the frame under way ends, and no other runs
    ASSERT_EQ(runtime->content().failures().size(), 1u);
    EXPECT_EQ(runtime->content().failures().all()[0].ToString(),
              "content: assets/levels/level_01.json:/components/0/type: unknown component type 'Nope'");
}

}  // namespace
