// Pictures and layout of the HUD and the result panels in the real game, drawn offscreen: the HUD on
// level 2 with its upgrades, the completed panel and the failed panel, on the default 540 x 960 window
// and on taller and wider screens.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/ui/StartPanel.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

// Tells whether the game scene is in the assets folder compiled in as CROWDBURST_SOURCE_ASSETS.
// Each test asks this first and skips itself when the file is absent, so a checkout without the
// scene reports skips, not failures.
bool HaveGameScene() {
    return std::filesystem::exists(std::string(CROWDBURST_SOURCE_ASSETS) + "/scenes/game.json");
}

// The HUD at the end of the intro: the camera director opens the start gate at 3.5 s and shows the
// upgrade group, which slides in over 1 s. Frames are drawn only for the pictures taken.
void FinishIntro(GameHarness& game) {
    // The layout tests also come through here without setting options.render, so a null render
    // service is accepted and the step below still runs.
    if (engine::RenderService* render = game.runtime().render()) render->SetDrawOnlyForCaptures(true);
    // 4.7 s in all: 3.5 s to the gate, 1 s of sliding and 0.2 s to spare. Stopping earlier would
    // measure the upgrade buttons while they are still moving.
    game.Step(3.5f + 1.2f);
}

// The element's rectangle in window pixels, origin at the top-left (picture rows).
engine::Rect PictureRect(GameHarness& game, const std::string& path) {
    // Paths are relative to the HUD canvas, so callers leave its name out. A wrong path records a
    // failure and gives an empty rectangle, which lets the test go on and report its other
    // elements too.
    engine::SceneObject* object = game.Find("Canvas_UIManager/" + path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    // The cast is to a reference, so an object without a RectTransform throws std::bad_cast here
    // instead of giving a null pointer.
    auto& rect = dynamic_cast<engine::RectTransform&>(object->transform());
    engine::Canvas* canvas = engine::RectTransformUtility::CanvasOf(rect);
    engine::Rect r = canvas->PixelRect(rect);
    // The canvas measures y upwards from the bottom edge, while picture rows count down from the
    // top. On a 960 px high screen, an element with y 900 and height 40 gets 960 - 900 - 40 = 20,
    // its distance from the top.
    r.y = canvas->screenSize().y - r.y - r.height;
    return r;
}

// What Inspect gathers from one area of a picture. The extremes start reversed, 255 for darkest
// and 0 for brightest, so the first pixel replaces both, and an area with no pixels fails both
// checks of ExpectLettering.
struct Looks {
    size_t colours = 0;
    int darkest = 255, brightest = 0;
    float meanRed = 0, meanGreen = 0, meanBlue = 0;
};

// Walks the pixels of the rectangle once, collecting the distinct colours, the luminance extremes
// and the channel sums. Alpha plays no part.
Looks Inspect(const engine::ImageData& image, const engine::Rect& r) {
    Looks looks;
    std::set<std::uint32_t> colours;
    double red = 0, green = 0, blue = 0;
    long count = 0;
    // The area is clipped to the picture, so an element hanging over an edge never reads outside
    // it. Edges are cut to whole pixels and the far one is exclusive: y 10.6 with height 20 covers
    // rows 10 to 29.
    for (int y = std::max(0, int(r.y)); y < std::min(image.height, int(r.y + r.height)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(image.width, int(r.x + r.width)); ++x) {
            const std::uint8_t* p = image.At(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            // Integer luminance with weights that add up to 1000, so white gives 255 and black 0.
            // An orange of (255, 128, 0) gives 151381 / 1000 = 151.
            const int lum = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            looks.darkest = std::min(looks.darkest, lum);
            looks.brightest = std::max(looks.brightest, lum);
            red += p[0], green += p[1], blue += p[2];
            ++count;
        }
    looks.colours = colours.size();
    // With no pixels counted the means keep their 0 and the division is skipped.
    if (count) looks.meanRed = red / count, looks.meanGreen = green / count, looks.meanBlue = blue / count;
    return looks;
}

// Saves the frame drawn last; with CROWDBURST_SHOTS set, keeps a copy there for a person to look at.
engine::ImageData Capture(GameHarness& game, const testing_support::TempDir& dir, const std::string& name) {
    // The name becomes the file name, so pictures taken into the same directory need different
    // names or the later one replaces the earlier.
    const std::string path = dir.File(name + ".png");
    EXPECT_TRUE(game.runtime().SaveLastFrame(path));
    // This form of copy_file throws when it can't copy, so the folder named by the variable has to
    // exist already. Copies from an earlier run are overwritten.
    if (const char* keep = std::getenv("CROWDBURST_SHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return engine::LoadPng(path);
}

// Lettering: bright letters with dark outlines.
void ExpectLettering(const engine::ImageData& image, const engine::Rect& box, const std::string& what) {
    // One pixel beyond each limit is enough. A flat area always fails, since a single luminance
    // can't be both above 220 and below 110; a label that was not drawn over a plain background is
    // caught this way.
    const Looks looks = Inspect(image, box);
    EXPECT_GT(looks.brightest, 220) << what;
    EXPECT_LT(looks.darkest, 110) << what;
}

TEST(HudScreenshot, TheHudOnLevelTwoShowsLevelMoneyMovesAndThreeUpgrades) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    HarnessOptions options;
    options.render = true;
    // Stored values the game starts from: level 2, and a balance of 75 so that the money label has
    // a figure to draw.
    options.settings = {{"level", 2}, {"money", 75}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    FinishIntro(game);
    testing_support::TempDir dir;
    const engine::ImageData image = Capture(game, dir, "hud_level2");
    // The element rectangles are in window pixels, so the picture must have the window's width for
    // them to fall on the right places.
    ASSERT_EQ(image.width, 540);

    ExpectLettering(image, PictureRect(game, "StartPanel/Level"), "level label");
    ExpectLettering(image, PictureRect(game, "StartPanel/MoneyBackGround/MoneyNumber"), "money figure");
    ExpectLettering(image, PictureRect(game, "StartPanel/Move/MoveNumber"), "moves figure");
    // The three upgrade buttons in their colours: blue, orange, green.
    const Looks moves = Inspect(image, PictureRect(game, "StartPanel/LevelUp/MovesUp"));
    const Looks speed = Inspect(image, PictureRect(game, "StartPanel/LevelUp/SpeedUp"));
    const Looks income = Inspect(image, PictureRect(game, "StartPanel/LevelUp/IncomeUp"));
    // Only two channel means are compared for each button, not exact colours, which leaves room
    // for the icon and lettering drawn inside the same rectangle.
    EXPECT_GT(moves.meanBlue, moves.meanRed);
    EXPECT_GT(speed.meanRed, speed.meanBlue);
    EXPECT_GT(income.meanGreen, income.meanRed);
    for (const char* up : {"MovesUp", "SpeedUp", "IncomeUp"})
        ExpectLettering(image, PictureRect(game, std::string("StartPanel/LevelUp/") + up + "/NeedMoney"), up);
    // The start icon pulses above them.
    EXPECT_GT(Inspect(image, PictureRect(game, "StartPanel/StartIncon")).colours, 20u);
}

TEST(HudScreenshot, TheCompletedAndFailedPanelsShowTitleRewardAndButton) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    testing_support::TempDir dir;
    // Each result gets a game of its own, so the completed panel can't still be on screen when the
    // failed one is pictured.
    for (bool won : {true, false}) {
        HarnessOptions options;
        options.render = true;
        GameHarness game(options);
        ASSERT_TRUE(game.loaded()) << game.error();
        FinishIntro(game);
        // The result is called straight on the panel, without playing the level to its end.
        if (won)
            game::StartPanel::Panel()->Completed();
        else
            game::StartPanel::Panel()->Fail();
        game.Step(1.7f);  // the reward has counted up
        const engine::ImageData image = Capture(game, dir, won ? "completed" : "failed");
        const std::string panel = won ? "CompletedPanel" : "FailPanel";
        ExpectLettering(image, PictureRect(game, panel + "/UPBackGround/Completed"), panel + " title");
        const std::string button = won ? "CompletedPanel/NextButton/Next" : "FailPanel/tryAgain/Try";
        ExpectLettering(image, PictureRect(game, button), panel + " button");
        if (won) {
            ExpectLettering(
                image,
                PictureRect(game, "CompletedPanel/RewardBackground/RewardNumberBakground/RewardNumber"),
                "reward figure");
        }
        // The HUD is gone: no level label drawn over the panel's dimmed top.
        const Looks top = Inspect(image, PictureRect(game, "StartPanel/Level"));
        // The limit lies below the 220 that ExpectLettering demands, so a level label still drawn
        // at full brightness would fail here.
        EXPECT_LT(top.brightest, 200) << panel;
    }
}

// ---- layout on other screens ----

struct Screen {
    // The name also becomes the suffix of the test's name, so it must be unique and free of spaces
    // and dots; that is why 19.5 is written 19_5.
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name << " " << screen.width << "x" << screen.height;
}

class HudLayout : public ::testing::TestWithParam<Screen> {};

// The right and bottom edges may pass the screen by half a pixel to absorb rounding in the canvas
// scale: on a 540 px wide screen, 540.4 passes and 540.6 fails. The left and top edges get no such
// allowance.
bool Inside(const engine::Rect& inner, float width, float height) {
    return inner.x >= 0 && inner.y >= 0 && inner.x + inner.width <= width + 0.5f &&
           inner.y + inner.height <= height + 0.5f;
}
// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning 0
// to 100 and one starting at 100 are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Works from rectangles alone and takes no picture.
TEST_P(HudLayout, ElementsStayOnScreenApartAndTouchSized) {
    if (!HaveGameScene()) GTEST_SKIP() << "no game scene in the assets yet";
    const Screen screen = GetParam();
    HarnessOptions options;
    options.width = screen.width;
    options.height = screen.height;
    options.settings = {{"level", 2}};
    GameHarness game(options);
    ASSERT_TRUE(game.loaded()) << game.error();
    FinishIntro(game);
    const float w = screen.width, h = screen.height;
    const float minTouch = 44.0f;  // pixels on the smaller side of every button
    // Elements that must be pairwise apart. The level label's backing is left out because it lies
    // under the label, and is checked on its own below.
    const char* hud[] = {"StartPanel/setBakground",
                         "StartPanel/MoneyBackGround",
                         "StartPanel/Level",
                         "StartPanel/Move",
                         "StartPanel/LevelUp/MovesUp",
                         "StartPanel/LevelUp/SpeedUp",
                         "StartPanel/LevelUp/IncomeUp",
                         "StartPanel/StartIncon"};
    for (const char* path : hud)
        EXPECT_TRUE(Inside(PictureRect(game, path), w, h)) << path << " on " << screen.name;
    // Overlap is symmetric, so j starts after i: each pair is tested once and no element against
    // itself.
    for (size_t i = 0; i < std::size(hud); ++i)
        for (size_t j = i + 1; j < std::size(hud); ++j)
            EXPECT_FALSE(Overlap(PictureRect(game, hud[i]), PictureRect(game, hud[j])))
                << hud[i] << " and " << hud[j] << " on " << screen.name;
    // The level label's backing sits behind the label only, clear of its neighbours.
    const engine::Rect levelBacking = PictureRect(game, "StartPanel/LevelBackground");
    EXPECT_TRUE(Inside(levelBacking, w, h)) << screen.name;
    for (const char* neighbour : {"StartPanel/setBakground", "StartPanel/MoneyBackGround", "StartPanel/Move"})
        EXPECT_FALSE(Overlap(levelBacking, PictureRect(game, neighbour)))
            << neighbour << " on " << screen.name;
    for (const char* button : {"StartPanel/setBakground", "StartPanel/LevelUp/MovesUp",
                               "StartPanel/LevelUp/SpeedUp", "StartPanel/LevelUp/IncomeUp"}) {
        const engine::Rect r = PictureRect(game, button);
        // The shorter side decides: a button of 200 x 40 px fails although it is wide.
        EXPECT_GE(std::min(r.width, r.height), minTouch) << button << " on " << screen.name;
    }
    // Legible: every label of the HUD at least 14 px high on the screen.
    engine::Canvas* canvas =
        engine::RectTransformUtility::CanvasOf(game.Find("Canvas_UIManager")->transform());
    // Font sizes are in canvas units, and the scale factor turns them into pixels: at a factor of
    // 0.5 a label needs a font size of 28 to reach 14 px.
    for (engine::Text* text : game.Find("Canvas_UIManager")->GetComponentsInChildren<engine::Text>(true))
        EXPECT_GE(text->fontSize * canvas->scaleFactor(), 14.0f)
            << text->gameObject().name() << " on " << screen.name;

    // The result panels (their geometry does not depend on their being shown).
    const std::vector<std::vector<std::string>> panels = {
        {"CompletedPanel/UPBackGround", "CompletedPanel/RewardBackground", "CompletedPanel/NextButton"},
        {"FailPanel/UPBackGround", "FailPanel/tryAgain"}};
    // The button has to stay last in each list, because parts.back() is what the touch size check
    // measures.
    for (const auto& parts : panels) {
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(PictureRect(game, parts[i]), w, h)) << parts[i] << " on " << screen.name;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(PictureRect(game, parts[i]), PictureRect(game, parts[j])))
                    << parts[i] << " and " << parts[j] << " on " << screen.name;
        }
        const engine::Rect button = PictureRect(game, parts.back());
        EXPECT_GE(std::min(button.width, button.height), minTouch) << parts.back();
    }
}

// Runs the layout test once per screen. The wider and narrower shapes are where anchors and canvas
// scaling shift the elements against each other.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Screen{"Default9x16", 540, 960}, Screen{"Tall9x19_5", 540, 1170},
                                           Screen{"Tablet3x4", 720, 960}, Screen{"Narrow9x21", 450, 1050}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
