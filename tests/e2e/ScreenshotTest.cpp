// Screenshots of the real game just after the boot scene: offscreen and in a window under Xvfb, each
// picture shows the course and the HUD; two offscreen runs with the same seed save the same bytes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>

#include "engine/render/Png.h"
#include "engine/render/RenderService.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace {

bool HaveGameScene() {
    return std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json");
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Luminance(const std::uint8_t* p) {
    return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}

// What a picture of the game holds in a box of it: distinct colours, and its darkest and brightest pixel.
struct Looks {
    size_t colours = 0;
    int darkest = 255;
    int brightest = 0;
};

Looks Inspect(const engine::ImageData& image, int x0, int y0, int x1, int y1) {
    Looks looks;
    std::set<std::uint32_t> colours;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::uint8_t* p = image.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            looks.darkest = std::min(looks.darkest, Luminance(p));
            looks.brightest = std::max(looks.brightest, Luminance(p));
        }
    looks.colours = colours.size();
    return looks;
}

// A picture of the game, not a blank or single-colour frame, with HUD text (bright letters with dark
// outlines) across its top.
void ExpectGamePicture(const std::string& path) {
    const engine::ImageData image = engine::LoadPng(path);
    ASSERT_EQ(image.width, 540) << path;
    ASSERT_EQ(image.height, 960) << path;
    const Looks whole = Inspect(image, 0, 0, image.width, image.height);
    EXPECT_GT(whole.colours, 200u) << path;
    const Looks top = Inspect(image, 0, 0, image.width, image.height * 15 / 100);
    EXPECT_GT(top.brightest, 230) << path;
    EXPECT_LT(top.darkest, 90) << path;
}

TEST(Screenshot, OffscreenRunsSaveTheSamePictureOfTheGameAndItsHud) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    // Both runs at once, each with its own data folder.
    std::string command;
    for (const char* name : {"a", "b"})
        command += std::string(CROWDBURST_BINARY) + " --headless --frames 100 --seed 3 --data-dir " +
                   dir.File(std::string("data-") + name) + " --screenshot " +
                   dir.File(std::string(name) + ".png") + " 2>" + dir.File(std::string(name) + ".log") +
                   " & ";
    command += "wait";
    Shell(command);
    for (const char* name : {"a", "b"})
        ASSERT_TRUE(std::filesystem::exists(dir.File(std::string(name) + ".png")))
            << Slurp(dir.File(std::string(name) + ".log"));
    ExpectGamePicture(dir.File("a.png"));
    EXPECT_TRUE(Slurp(dir.File("a.png")) == Slurp(dir.File("b.png"))) << "two runs drew different pictures";
}

TEST(Screenshot, AWindowedRunUnderXvfbSavesAPictureOfTheGame) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    // ctest selects SDL's offscreen driver for every test; this one wants the X server.
    const std::string command =
        "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1024x1024x24' " + std::string(CROWDBURST_BINARY) +
        " --frames 100 --frame-time 0.0166667 --msaa 1 --data-dir " + dir.File("data") + " --screenshot " +
        dir.File("window.png") + " 2>" + dir.File("log.txt");
    ASSERT_EQ(Shell(command), 0) << Slurp(dir.File("log.txt"));
    ExpectGamePicture(dir.File("window.png"));
}

TEST(Screenshot, TheHarnessDrawsTheHudsLevelLabel) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::HarnessOptions options;
    options.render = true;
    testing_support::GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    game.Step(1.0f);
    engine::RenderService* render = game.runtime().render();
    ASSERT_NE(render, nullptr);
    const engine::UiText* label = nullptr;
    for (const auto& element : render->lastList().ui)
        if (const auto* text = std::get_if<engine::UiText>(&element))
            if (text->text.find("LEVEL") != std::string::npos) label = text;
    ASSERT_NE(label, nullptr) << "no level label among the UI drawn";

    testing_support::TempDir dir;
    ASSERT_TRUE(game.runtime().SaveLastFrame(dir.File("frame.png")));
    const engine::ImageData image = engine::LoadPng(dir.File("frame.png"));
    const Looks text =
        Inspect(image, static_cast<int>(label->position.x), static_cast<int>(label->position.y),
                static_cast<int>(label->position.x + label->size.x),
                static_cast<int>(label->position.y + label->size.y));
    EXPECT_GT(text.brightest - text.darkest, 120) << "the label's box shows no lettering";
}

}  // namespace
