// Sound on the real game scene, heard as a player would: SDL's "disk" audio driver writes what the
// game plays to a file. A burst is loud after the release; with the sound switch off the file is
// silent; the switch is a button of the settings panel, stored and shown with a cross.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/services/GameSound.h"
#include "game/services/SoundManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

namespace {

constexpr int kSampleRate = engine::kAudioSampleRate;
constexpr int kAudible = 300;  // of 32767: about -40 dBFS

// The environment of SDL's disk driver, for the lifetime of one test.
class DiskDriver {
public:
    explicit DiskDriver(const std::string& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // write much faster than real time
    }
    ~DiskDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

struct Played {
    std::vector<int16_t> samples;
    double pressed = 0, released = 0;  // game seconds
    std::vector<engine::Audio::SoundId> sounds;
};

// The first level: the intro, then a press on the first stage's ground held for a second, released,
// and a second and a half more. The run's sound is in the file once the harness is gone.
Played PressHoldAndBurst(bool soundOn) {
    TempDir dir;
    const std::string file = dir.File("sound.raw");
    Played played;
    {
        DiskDriver driver(file);
        HarnessOptions options;
        options.audio = true;
        if (!soundOn) options.settings = {{game::SoundManager::soundEnableKey, 0}};
        GameHarness game(options);
        EXPECT_TRUE(game.loaded()) << game.error();
        if (!game.loaded()) return played;
        EXPECT_TRUE(game.log().Contains("audio: sdl (disk)"));
        game.Step(3.8f);
        game::LevelItem* level = game::LevelManager::Instance()->_currentLevelItem.get();
        EXPECT_TRUE(level && !level->GroundContainer.empty());
        if (!level || level->GroundContainer.empty()) return played;
        const engine::Bounds ground = level->GroundContainer[0]->bounds();
        game.PressAtWorld({ground.center.x, 0, ground.max.z - 3.0f});
        game.Frame();
        played.pressed = game.time();
        game.Step(1.0f);
        game.Release();
        game.Frame();
        played.released = game.time();
        game.Step(1.5f);
        played.sounds = engine::Audio::Get()->played();
    }
    played.samples = ReadSamples(file);
    return played;
}

bool Has(const std::vector<engine::Audio::SoundId>& sounds, game::GameSound sound) {
    return std::find(sounds.begin(), sounds.end(), static_cast<int>(sound)) != sounds.end();
}

}  // namespace

TEST(SoundOnDisk, ABurstIsHeardAfterTheReleaseAndLouderThanTheInflatingTone) {
    const Played run = PressHoldAndBurst(true);
    ASSERT_FALSE(run.samples.empty());
    EXPECT_TRUE(Has(run.sounds, game::GameSound::Press));
    EXPECT_TRUE(Has(run.sounds, game::GameSound::Burst));
    // The device writes silence until the run's sound is played out at its end; the sound itself
    // starts with the press, so the first audible sample is the press's frame.
    const auto first = std::find_if(run.samples.begin(), run.samples.end(),
                                    [](int16_t s) { return std::abs(int{s}) > kAudible; });
    ASSERT_NE(first, run.samples.end()) << "nothing audible in the file";
    const size_t pressAt = static_cast<size_t>(first - run.samples.begin());
    const size_t releaseAt = pressAt + static_cast<size_t>((run.released - run.pressed) * kSampleRate);
    // Held: the tone sounds (quietly) all along.
    const int tone = Peak(run.samples, releaseAt - kSampleRate / 5, releaseAt - kSampleRate / 30);
    EXPECT_GT(tone, kAudible);
    // Released: the burst, well above the tone, within the next 0.3 s.
    const int burst = Peak(run.samples, releaseAt - kSampleRate / 30, releaseAt + kSampleRate * 3 / 10);
    EXPECT_GT(burst, 6000);
    EXPECT_GT(burst, 2 * tone);
    // Nothing reaches full scale.
    EXPECT_LT(Peak(run.samples, 0, run.samples.size()), 32000);
}

TEST(SoundOnDisk, WithTheSwitchOffTheFileIsSilent) {
    const Played run = PressHoldAndBurst(false);
    ASSERT_GT(run.samples.size(), static_cast<size_t>(kSampleRate));  // the device did write
    EXPECT_EQ(Peak(run.samples, 0, run.samples.size()), 0);
    EXPECT_TRUE(run.sounds.empty());
}

TEST(SoundSwitch, TheSettingsPanelButtonTurnsItOverStoresItAndShowsTheCross) {
    GameHarness game;
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(3.8f);
    const std::string button = "Canvas_UIManager/StartPanel/SoundBtn";
    engine::SceneObject* cross = game.Find(button + "/offSound");
    ASSERT_NE(cross, nullptr);
    EXPECT_FALSE(game.Find(button)->activeSelf());  // hidden until the settings button is pressed
    ASSERT_TRUE(game.TapUi("Canvas_UIManager/StartPanel/setBakground"));
    ASSERT_TRUE(game.Find(button)->activeInHierarchy());
    EXPECT_TRUE(game.Find("Canvas_UIManager/StartPanel/VibBtn")->activeInHierarchy());
    EXPECT_FALSE(cross->activeSelf());

    struct Step {
        int stored;
        bool crossShown;
    };
    for (const Step expected : {Step{0, true}, Step{1, false}}) {
        ASSERT_TRUE(game.TapUi(button));
        EXPECT_EQ(game.engine().settings().GetInt(game::SoundManager::soundEnableKey, -1), expected.stored);
        EXPECT_EQ(cross->activeSelf(), expected.crossShown);
        EXPECT_EQ(engine::Audio::Get()->enabled(), expected.stored == 1);
        // Switched on, the button answers with its click (its own click came while still off).
        const auto& played = engine::Audio::Get()->played();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.back(), static_cast<int>(game::GameSound::Button));
    }
    // Stored on disk at the end of the frame, like every setting.
    game.Frame();
    std::ifstream file(game.dataDir() + "/settings.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"SoundEnable\": 1"), std::string::npos) << text;
}

TEST(SoundSwitch, AStoredOffIsShownAtStartAndKeepsTheGameSilent) {
    HarnessOptions options;
    options.settings = {{game::SoundManager::soundEnableKey, 0}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(3.8f);
    EXPECT_FALSE(engine::Audio::Get()->enabled());
    ASSERT_TRUE(game.TapUi("Canvas_UIManager/StartPanel/setBakground"));
    EXPECT_TRUE(game.Find("Canvas_UIManager/StartPanel/SoundBtn/offSound")->activeSelf());
    game.Tap({0.5f, 0.7f});
    game.Step(0.5f);
    EXPECT_EQ(engine::Audio::Get()->playCount(), 0u);
}
