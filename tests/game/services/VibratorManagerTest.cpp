// The haptics switch: stored under "VibratorEnable", announced to listeners, and the gate of every
// haptic, observed through the null haptics back end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/Register.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiModule.h"
#include "game/core/CoreFixture.h"
#include "game/services/VibratorBtnUI.h"
#include "game/services/VibratorManager.h"
#include "support/LogCapture.h"

using namespace testing_support;
using engine::HapticKind;
using game::VibratorManager;

namespace {

// One run of the game: the switch is class-wide and read once per run.
struct GameRun {
    // The switch is reset before the platform is installed, so that its first use in this run
    // reads this run's settings. The recorded haptic calls are shared through the class, so they
    // are cleared last; otherwise the counts would include calls of an earlier test.
    explicit GameRun(const std::string& dataDir, const std::string& deviceModel = {}) : world(dataDir) {
        VibratorManager::ResetForNewRun();
        engine::InstallPlatform(world.engine(),
                                {.dataDir = dataDir, .hapticDevice = false, .deviceModel = deviceModel});
        engine::Haptics::Get()->ClearCalls();
    }
    // Resets once more on the way out, so a test that follows does not inherit this run's switch
    // state.
    ~GameRun() { VibratorManager::ResetForNewRun(); }
    uint64_t Played() { return engine::Haptics::callCount(); }
    // The default of -1 tells "nothing stored" from a stored 0 or 1.
    int Stored() { return world.engine().settings().GetInt("VibratorEnable", -1); }
    CoreWorld world;
};

TEST(HapticsSwitch, OnWhenNothingIsStoredAndASwitchOffIsKeptForTheNextRun) {
    TempDir data;
    {
        GameRun run(data.path());
        VibratorManager::Trigger(HapticKind::Selection);
        ASSERT_EQ(run.Played(), 1u);
        // A plain Trigger passes fixed defaults along with the kind: both flags off, no owner and
        // controller -1.
        const auto& call = engine::Haptics::calls().front();
        EXPECT_EQ(call.kind, 0);
        EXPECT_FALSE(call.flags[0]);
        EXPECT_FALSE(call.flags[1]);
        EXPECT_EQ(call.owner, nullptr);
        EXPECT_EQ(call.controller, -1);
        EXPECT_EQ(run.Stored(), -1) << "reading the switch stores nothing";

        // Nothing stored counts as on, so the first turn stores 0. The value is readable in the
        // settings at once, before the file is written.
        VibratorManager::Switch();
        EXPECT_EQ(run.Stored(), 0);
        VibratorManager::Trigger(HapticKind::Selection);
        EXPECT_EQ(run.Played(), 1u) << "muted";
        run.world.Frame();  // the settings file is written at the end of the frame
    }
    {
        // Opens the same directory after the first run has been destroyed, so the muted state can
        // only come from the stored settings.
        GameRun next(data.path());
        VibratorManager::Trigger(HapticKind::Selection);
        EXPECT_EQ(next.Played(), 0u) << "the next run starts muted";
        VibratorManager::Switch();
        EXPECT_EQ(next.Stored(), 1);
        VibratorManager::Trigger(HapticKind::Selection);
        EXPECT_EQ(next.Played(), 1u);
    }
}

TEST(HapticsSwitch, OnlyAStoredOneCountsAsOn) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {5, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir data;
        GameRun run(data.path());
        // Written before the first Trigger: the switch is read once per run, so a value set after
        // that read would go unnoticed.
        run.world.engine().settings().SetInt("VibratorEnable", c.stored);
        VibratorManager::Trigger(HapticKind::Selection);
        EXPECT_EQ(run.Played(), c.on ? 1u : 0u);
    }
}

TEST(HapticsSwitch, BindEventCallsTheListenerAtOnceAndOnEveryChange) {
    TempDir data;
    GameRun run(data.path());
    std::vector<bool> first, second;
    // The listeners capture local vectors by reference, so each later Switch appends to them
    // directly.
    VibratorManager::BindEvent([&](bool on) { first.push_back(on); });
    EXPECT_EQ(first, (std::vector<bool>{true})) << "the current state, before any change";
    VibratorManager::Switch();
    VibratorManager::BindEvent([&](bool on) { second.push_back(on); });
    VibratorManager::Switch();
    // Traced: binding reports on, the first Switch off, the second on. The second listener was
    // bound between the two, so it starts with off and misses the initial on.
    EXPECT_EQ(first, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(second, (std::vector<bool>{false, true}));
    VibratorManager::BindEvent(nullptr);  // nothing to call
    VibratorManager::Switch();
    // The fourth entry shows that the null listener did not stop the real ones from being told.
    EXPECT_EQ(first.size(), 4u);
}

TEST(HapticsSwitch, UpdateTriggerPlaysAtMostOncePerIntervalOfGameTime) {
    TempDir data;
    GameRun run(data.path());
    // Every frame for 2 s from the start: the first play waits until 0.5 s of game time have passed.
    std::vector<double> playedAt;
    // At 60 frames per second the loop looks at times 0 to 119/60, about 1.98 s. Plays fall near
    // 0.5, 1.0 and 1.5 s; the one due at 2.0 s lies just outside, hence three.
    for (int frame = 0; frame < 120; ++frame) {
        const uint64_t before = run.Played();
        VibratorManager::UpdateTrigger(HapticKind::Selection, 0.5f);
        // A play is recognised by the growing call count, and its time is taken before the frame
        // moves the clock on.
        if (run.Played() > before) playedAt.push_back(run.world.Now());
        run.world.Frame();
    }
    ASSERT_EQ(playedAt.size(), 3u);
    EXPECT_GE(playedAt[0], 0.5 - 1e-6);
    // The small tolerance absorbs rounding in the accumulated game time.
    for (size_t i = 1; i < playedAt.size(); ++i) EXPECT_GE(playedAt[i] - playedAt[i - 1], 0.5 - 1e-6);

    // The time is taken also while the switch is off: switching on does not release a burst.
    VibratorManager::Switch();
    // The interval of 0.25 s is shorter than the 0.5 s since the last play, so this call is due
    // and takes the time although nothing sounds.
    VibratorManager::UpdateTrigger(HapticKind::Selection, 0.25f);  // muted, 0.5 s after the last play
    run.world.Step(0.5f);
    VibratorManager::Switch();
    const uint64_t before = run.Played();
    // The clock is now near 2.5 s. Measured from the muted call at 2.0 s only 0.5 s have passed,
    // so the 1 s interval holds the play back; measured from the last play at 1.5 s it would have
    // been let through.
    VibratorManager::UpdateTrigger(HapticKind::Selection, 1.0f);
    EXPECT_EQ(run.Played(), before) << "less than 1 s since the muted call, though 1 s since the last play";
}

TEST(HapticsSwitch, AFailingHapticIsLoggedAndSwallowed) {
    TempDir data;
    LogCapture log;
    GameRun run(data.path());
    // The cast relies on the run having been installed with hapticDevice off, which selects the
    // null back end.
    static_cast<engine::NullHaptics&>(engine::Haptics::Get()->backend()).SetFailure("no actuator");
    EXPECT_NO_THROW(VibratorManager::Trigger(HapticKind::Selection));
    // Counted before the continuous calls below, so it covers the single Trigger only.
    EXPECT_EQ(log.Count("Error:no actuator"), 1);
    EXPECT_NO_THROW(
        VibratorManager::StartContinuousVibration(0.5f, 0.5f, 1.0f, HapticKind::Selection, nullptr));
    EXPECT_NO_THROW(VibratorManager::StopContinuousVibration());
}

TEST(HapticsSwitch, TheContinuousHapticPassesTheLibraryOptionsInOrder) {
    TempDir data;
    GameRun run(data.path());
    VibratorManager::StartContinuousVibration(0.7f, 0.2f, 1.5f, HapticKind::Selection, nullptr);
    VibratorManager::StopContinuousVibration();
    // A fatal check, because the lines below index both calls.
    ASSERT_EQ(engine::Haptics::calls().size(), 2u);
    const auto& start = engine::Haptics::calls()[0];
    EXPECT_EQ(start.type, engine::Haptics::Call::Type::ContinuousStart);
    EXPECT_FLOAT_EQ(start.intensity, 0.7f);
    EXPECT_FLOAT_EQ(start.sharpness, 0.2f);
    EXPECT_FLOAT_EQ(start.duration, 1.5f);
    EXPECT_EQ(start.controller, -1);
    // Gathered into one vector so that a swapped pair of options shows up as a single readable
    // mismatch.
    EXPECT_EQ((std::vector<bool>{start.flags[0], start.flags[1], start.flags[2]}),
              (std::vector<bool>{false, false, true}));
    EXPECT_EQ(engine::Haptics::calls()[1].type, engine::Haptics::Call::Type::ContinuousStop);
    EXPECT_FALSE(engine::Haptics::calls()[1].flags[0]);
}

// The lower-case "ipad" entry pins the match as case-sensitive, and an empty model counts as no
// tablet.
TEST(HapticsSwitch, TabletsAreToldApartByTheModelName) {
    const struct {
        const char* model;
        bool tablet;
    } cases[] = {{"iPad8,1", true}, {"iPod9,1", true}, {"iPhone12,1", false}, {"ipad", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        TempDir data;
        GameRun run(data.path(), c.model);
        EXPECT_EQ(VibratorManager::IsiPadOriPod(), c.tablet);
    }
}

struct ButtonRun : GameRun {
    explicit ButtonRun(const std::string& dataDir, const std::string& model = {}) : GameRun(dataDir, model) {
        // Needed before LoadScene, which creates the Image and Button components from their type
        // names.
        engine::RegisterUiComponents(world.registry());
        EXPECT_TRUE(world.LoadScene(
            {{{"name", "Canvas"},
              {"rect", true},
              {"components", {{{"type", "Canvas"}}}},
              {"children",
               {{{"name", "Vib"},
                 {"components",
                  {{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "VibratorBtnUI"}}}}}}}}}));
        button = world.scene()
                     .Find("Canvas")
                     ->transform()
                     .Find("Vib")
                     ->gameObject()
                     .GetComponent<game::VibratorBtnUI>();
        // Assigned before the first frame, when the button binds and immediately picks one of the
        // two sprites.
        button->vibratorOnSprite = &on;
        button->vibratorOffSprite = &off;
    }
    // One-pixel images are enough, as the tests compare only the sprites' addresses.
    engine::Sprite on{engine::ImageData(1, 1)}, off{engine::ImageData(1, 1)};
    game::VibratorBtnUI* button = nullptr;
};

TEST(HapticsSwitch, TheToggleButtonShowsTheSwitchAndConfirmsOnlyWhenTurnedOn) {
    TempDir data;
    ButtonRun run(data.path());
    run.world.Frame();  // binds at its first frame and shows the state at once
    EXPECT_EQ(run.button->btnImg->sprite, &run.on);

    // The click turns the switch, and the bound listener then changes the sprite, so both are
    // checked without running another frame.
    run.button->btn->Click();  // off: no confirming pulse
    EXPECT_EQ(run.button->btnImg->sprite, &run.off);
    EXPECT_EQ(run.Stored(), 0);
    EXPECT_EQ(run.Played(), 0u);
    run.button->btn->Click();  // on again: one pulse
    EXPECT_EQ(run.button->btnImg->sprite, &run.on);
    EXPECT_EQ(run.Played(), 1u);

    VibratorManager::Switch();  // a change made elsewhere (the HUD) shows too
    EXPECT_EQ(run.button->btnImg->sprite, &run.off);
}

TEST(HapticsSwitch, OnATabletTheToggleButtonHidesAndNeverBinds) {
    TempDir data;
    ButtonRun run(data.path(), "iPad13,4");
    // No frame has run yet: loading the scene is enough to hide the button.
    EXPECT_FALSE(run.button->gameObject().activeSelf());
    EXPECT_EQ(run.button->btn->onClick.listenerCount(), 0u);
    run.world.Frame();
    // Binding would have set a sprite at once, so a null sprite after a frame shows that it never
    // happened.
    EXPECT_EQ(run.button->btnImg->sprite, nullptr);
}

}  // namespace
