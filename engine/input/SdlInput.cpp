/*
 * Translates SDL events into raw input events and queues them on the InputService. Feed handles
 * one event and returns whether it was used. Mouse positions stay in window units from the
 * top-left until ToPixels scales and flips them, with the ratio that SetWindowMetrics stores as it
 * sets the window size. heldMask_ has a bit for each mouse button whose press was queued and not
 * yet released; it decides when the mouse is captured, and lets CheckHeldButtons queue a release
 * that has not come through Feed.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <glm/common.hpp>

#include "engine/input/InputService.h"

namespace engine {

namespace {

// The indices follow InputState's order of left, right, middle, and also serve as bit positions in
// heldMask_. Other buttons give -1, which Feed drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The ranges are mapped by offset, which needs both SDL's codes and the Key values to be
// consecutive: SDLK_c is SDLK_a + 2 and so gives Key::A + 2, Key::C. Reordering Key would break
// this silently. SDL places keypad 0 after keypad 9, so it has its own case below.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

unsigned SdlMaskBit(int button) {
    switch (button) {
        case 0:
            return SDL_BUTTON_LMASK;
        case 1:
            return SDL_BUTTON_RMASK;
        default:
            return SDL_BUTTON_MMASK;
    }
}

}  // namespace

bool SdlInput::Feed(InputService& input, const SDL_Event& event) {
    const glm::vec2 window(input.windowSize());
    InputEvent e;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger already counts
            const int b = ButtonIndex(event.button.button);
            if (b < 0) return false;
            // Kept for the releases made up later, on focus loss or in CheckHeldButtons, which
            // come with no position of their own.
            lastMouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                       : InputEvent::Type::PointerUp;
            e.button = b;
            e.position = ToPixels(input, lastMouse_);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // Capture spans all buttons: it starts with the first one down and ends with the
                // last one up. With left and right held the mask is 3; releasing left leaves 2,
                // and the mouse stays captured.
                if (heldMask_ == 0) SDL_CaptureMouse(SDL_TRUE);  // the release reaches us outside the window
                heldMask_ |= 1u << b;
            } else {
                // Clearing a bit that is already clear changes nothing, so an up that arrives
                // after CheckHeldButtons has released the button does no harm to the mask.
                heldMask_ &= ~(1u << b);
                if (heldMask_ == 0) SDL_CaptureMouse(SDL_FALSE);
            }
            input.Push(e);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            e.type = InputEvent::Type::PointerMove;
            e.position = ToPixels(input, lastMouse_);
            input.Push(e);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Normalised over the window, so the drawable's size turns them into its pixels directly.
            e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                     : event.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                  : InputEvent::Type::FingerMove;
            e.finger = static_cast<int64_t>(event.tfinger.fingerId);
            // SDL measures y from the top, the engine from the bottom: y = 0.25 in a window 960
            // pixels high gives 0.75 * 960 = 720.
            e.position = {event.tfinger.x * window.x, (1.0f - event.tfinger.y) * window.y};
            input.Push(e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key held down makes the system send repeated downs; only the first one is a press.
            if (event.key.repeat) return false;
            const Key key = KeyOf(event.key.keysym.sym);
            if (key == Key::None) return false;
            e.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = key;
            input.Push(e);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can bring both events. The handling sets absolute sizes, so doing it
                // twice ends in the same state.
                case SDL_WINDOWEVENT_RESIZED: {
                    // The event gives window units; the drawable's pixels come from the window itself.
                    // Without one (no video, an event made by code) the scale so far holds.
                    SDL_Window* resized = SDL_WasInit(SDL_INIT_VIDEO) != 0
                                              ? SDL_GetWindowFromID(event.window.windowID)
                                              : nullptr;
                    if (resized) {
                        FollowWindow(input, resized);
                    } else {
                        const glm::vec2 units(event.window.data1, event.window.data2);
                        // With 2 pixels per unit, an event of 540 x 960 units sets a window of
                        // 1080 x 1920 pixels.
                        SetWindowMetrics(input, glm::ivec2(units),
                                         glm::ivec2(glm::round(units * pixelsPerUnit_)));
                    }
                    return true;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases that happen while another window has the focus may not be reported
                    // here, so everything held is let go at once.
                    e.type = InputEvent::Type::ReleaseAll;
                    e.position = ToPixels(input, lastMouse_);
                    input.Push(e);
                    if (heldMask_ != 0) SDL_CaptureMouse(SDL_FALSE);
                    // With the mask empty, CheckHeldButtons will not queue further releases for
                    // the same buttons.
                    heldMask_ = 0;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void SdlInput::CheckHeldButtons(InputService& input) {
    if (heldMask_ == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    // The system's own view of the buttons; an up still queued for the app arrives later as a duplicate,
    // which the state ignores.
    const Uint32 sdlHeld = SDL_GetGlobalMouseState(nullptr, nullptr);
    for (int b = 0; b < 3; ++b) {
        // Passes over buttons not held as far as Feed knows, and those the system still reports as
        // down; what remains was released without an up reaching Feed so far.
        if ((heldMask_ & (1u << b)) == 0 || (sdlHeld & SdlMaskBit(b)) != 0) continue;
        heldMask_ &= ~(1u << b);
        InputEvent e;
        e.type = InputEvent::Type::PointerUp;
        e.button = b;
        e.position = ToPixels(input, lastMouse_);
        input.Push(e);
    }
    // The early return above means a button was held on entry, so an empty mask here says the last
    // one has just been released and the capture must end.
    if (heldMask_ == 0) SDL_CaptureMouse(SDL_FALSE);
}

void SdlInput::FollowWindow(InputService& input, SDL_Window* window) {
    if (!window) return;
    int unitsW = 0, unitsH = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &unitsW, &unitsH);
    SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
    // A window that is not drawable yet (minimised, not shown) reports nothing useful: keep what was.
    if (unitsW < 1 || unitsH < 1 || pixelsW < 1 || pixelsH < 1) return;
    SetWindowMetrics(input, {unitsW, unitsH}, {pixelsW, pixelsH});
}

void SdlInput::SetWindowMetrics(InputService& input, glm::ivec2 units, glm::ivec2 pixels) {
    // Raising both sizes to at least 1 keeps the division below from dividing by zero and the
    // ratio above zero.
    units = glm::max(units, glm::ivec2(1));
    pixels = glm::max(pixels, glm::ivec2(1));
    // Units and pixels differ on high-density screens: 540 x 960 units drawn with 1080 x 1920
    // pixels give a ratio of 2. It must change together with the window size, as ToPixels uses
    // both.
    pixelsPerUnit_ = glm::vec2(pixels) / glm::vec2(units);
    input.SetWindowSize(pixels);
}

// With a ratio of 2 and a height of 1920 pixels, the point (100, 200) in units becomes (200, 1920
// - 400) = (200, 1520).
glm::vec2 SdlInput::ToPixels(const InputService& input, glm::vec2 units) const {
    const float height = static_cast<float>(input.windowSize().y);
    return {units.x * pixelsPerUnit_.x, height - units.y * pixelsPerUnit_.y};
}

bool FeedSdlEvent(const SDL_Event& event) {
    InputService* input = InputService::Find();
    // Without a current service the event counts as unused and the result is false.
    return input && input->sdl().Feed(*input, event);
}

}  // namespace engine
