// SDL's pointer on a window whose drawable has more pixels than the window has units (a high-DPI
// desktop window, a browser page at a device pixel ratio of 2 or 3): the UI is laid out in the
// drawable's pixels, so a press at a button's centre, in the window units SDL reports, must land on
// that button, by mouse and by finger alike.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiModule.h"

using namespace engine;
using namespace ui_test;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kPhone{390, 844};  // window units (CSS pixels in a browser)

struct Case {
    const char* name;
    int ratio;  // drawable pixels per window unit
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class HighDpiPointer : public ::testing::TestWithParam<Case> {
protected:
    HighDpiPointer() : input(InstallInput(engine, kPhone)) {
        InstallUi(engine);
        input.sdl().SetWindowMetrics(input, kPhone, pixels());
        Screen::SetSize(pixels().x, pixels().y);
        canvas = AddCanvas(engine.scene(), pixels());
        // Where the game has its buttons: the completed panel's NEXT low in the middle, settings at
        // the top-right corner, an upgrade card at the bottom-left.
        Add("next", {0, -500}, {500, 160});
        Add("settings", {400, 820}, {140, 140});
        Add("upgrade", {-380, -820}, {240, 200});
    }

    glm::ivec2 pixels() const { return kPhone * GetParam().ratio; }

    void Add(const std::string& name, glm::vec2 centre, glm::vec2 size) {
        Button* b = AddButton(engine.scene(), canvas->gameObject(), name, centre, size);
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        buttons.push_back(b);
    }

    // The centre of `button` in SDL's window units, from the top-left.
    glm::ivec2 CentreInUnits(const Button* button) const {
        const Rect r = canvas->PixelRect(static_cast<const RectTransform&>(button->gameObject().transform()));
        const glm::vec2 fromTop(r.center().x, static_cast<float>(pixels().y) - r.center().y);
        return glm::ivec2(glm::round(fromTop / static_cast<float>(GetParam().ratio)));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    InputService& input;
    Canvas* canvas = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
};

SDL_Event Mouse(Uint32 type, glm::ivec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

SDL_Event Finger(Uint32 type, glm::ivec2 at, glm::ivec2 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = static_cast<float>(at.x) / static_cast<float>(window.x);
    e.tfinger.y = static_cast<float>(at.y) / static_cast<float>(window.y);
    return e;
}

TEST_P(HighDpiPointer, AClickAtAButtonsCentrePressesThatButton) {
    for (const Button* b : buttons) {
        const glm::ivec2 at = CentreInUnits(b);
        FeedSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, at));
        Frames(2);
        FeedSdlEvent(Mouse(SDL_MOUSEBUTTONUP, at));
        Frames(2);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"next", "settings", "upgrade"}));
}

TEST_P(HighDpiPointer, ATouchAtAButtonsCentrePressesThatButton) {
    for (const Button* b : buttons) {
        const glm::ivec2 at = CentreInUnits(b);
        FeedSdlEvent(Finger(SDL_FINGERDOWN, at, kPhone));
        Frames(2);
        FeedSdlEvent(Finger(SDL_FINGERUP, at, kPhone));
        Frames(2);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"next", "settings", "upgrade"}));
}

TEST_P(HighDpiPointer, ThePointerFollowsTheMouseInDrawablePixelsAcrossAResize) {
    const float ratio = static_cast<float>(GetParam().ratio);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 200;
    FeedSdlEvent(move);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100 * ratio, (844 - 200) * ratio));
    EXPECT_EQ(input.windowSize(), pixels());

    // A resize event made without a window keeps the scale: the window grows in units, the drawable
    // by as many pixels a unit.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 600;
    resize.window.data2 = 1000;
    FeedSdlEvent(resize);
    EXPECT_EQ(input.windowSize(), glm::ivec2(glm::vec2(600, 1000) * ratio));
    FeedSdlEvent(move);
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100 * ratio, (1000 - 200) * ratio));
}

INSTANTIATE_TEST_SUITE_P(Ratios, HighDpiPointer,
                         ::testing::Values(Case{"ratio1", 1}, Case{"ratio2", 2}, Case{"ratio3", 3}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(HighDpiPointerMetrics, OddSizesAreTakenAsOnePixel) {
    Engine engine;
    InputService& input = InstallInput(engine, kPhone);
    input.sdl().SetWindowMetrics(input, {0, -5}, {0, 0});
    EXPECT_EQ(input.windowSize(), glm::ivec2(1, 1));
    EXPECT_EQ(input.sdl().pixelsPerUnit(), glm::vec2(1, 1));
}

}  // namespace
