/*
 * Translates SDL events into engine input events and queues them on the InputService. FeedSdlEvent
 * finds the current service and hands the event to its SdlInput, whose Feed converts codes and
 * coordinates and pushes at most one InputEvent. Feed also records which mouse buttons are held
 * and where the mouse last was. CheckHeldButtons compares that record with SDL's own button state
 * and pushes the releases that never came through, at the last known position. Both methods keep
 * the mouse captured exactly as long as the held mask is non-zero, so the mask and the capture
 * must change together.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputService.h"

namespace engine {

namespace {

// Maps SDL's button to the index used for InputEvent::button and for the bits of heldMask_. The
// result -1 must be rejected before it is used as a shift count.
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

// The range cases add an offset to the first key of a run, so they rely on Key listing A to Z,
// Digit0 to Digit9 and F1 to F12 without gaps and in order. SDLK_c, for example, lies 2 after
// SDLK_a and gives Key::A + 2.
Key KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        // SDL places keypad 0 after keypad 9, so the range above, which starts at keypad 1, cannot
        // cover it.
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

// Needed because SDL orders its mask left, middle, right, while the indices here run left, right,
// middle: index 1 is bit value 2 in heldMask_ but 4 in SDL's mask.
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
    const float height = static_cast<float>(input.windowSize().y);
    const glm::vec2 window(input.windowSize());
    InputEvent e;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger already counts
            const int b = ButtonIndex(event.button.button);
            if (b < 0) return false;
            lastX_ = static_cast<float>(event.button.x);
            // SDL counts y down from the top edge: in a window 720 high, y = 100 becomes 620.
            lastY_ = height - static_cast<float>(event.button.y);
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                       : InputEvent::Type::PointerUp;
            e.button = b;
            e.position = {lastX_, lastY_};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (heldMask_ == 0) SDL_CaptureMouse(SDL_TRUE);  // the release reaches us outside the window
                heldMask_ |= 1u << b;
            } else {
                heldMask_ &= ~(1u << b);
                // Only the last release ends the capture: with left and right held the mask is 3,
                // and releasing left leaves 2, so the mouse stays captured for the right button.
                if (heldMask_ == 0) SDL_CaptureMouse(SDL_FALSE);
            }
            input.Push(e);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastX_ = static_cast<float>(event.motion.x);
            lastY_ = height - static_cast<float>(event.motion.y);
            e.type = InputEvent::Type::PointerMove;
            e.position = {lastX_, lastY_};
            input.Push(e);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                     : event.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                  : InputEvent::Type::FingerMove;
            e.finger = static_cast<int64_t>(event.tfinger.fingerId);
            // Finger coordinates are fractions, so y is flipped before scaling: 0.25 in a window
            // 800 high gives 0.75 * 800 = 600.
            e.position = {event.tfinger.x * window.x, (1.0f - event.tfinger.y) * window.y};
            input.Push(e);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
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
                case SDL_WINDOWEVENT_RESIZED: {
                    // Keep the pointer where it is on the screen: positions count from the bottom edge.
                    const float oldHeight = height;
                    input.SetWindowSize({event.window.data1, event.window.data2});
                    // Height was read before SetWindowSize, so this adds the growth: from 720 to
                    // 900, a lastY_ of 620 becomes 800, still 100 below the top edge. A second
                    // event with the same size adds zero.
                    lastY_ += static_cast<float>(input.windowSize().y) - oldHeight;
                    return true;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    e.type = InputEvent::Type::ReleaseAll;
                    e.position = {lastX_, lastY_};
                    input.Push(e);
                    if (heldMask_ != 0) SDL_CaptureMouse(SDL_FALSE);
                    // ReleaseAll already covers these buttons; clearing the mask keeps
                    // CheckHeldButtons from pushing a second release for them.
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
        // Skips buttons not recorded as held and those SDL still reports down; what remains was
        // released without an event reaching Feed.
        if ((heldMask_ & (1u << b)) == 0 || (sdlHeld & SdlMaskBit(b)) != 0) continue;
        heldMask_ &= ~(1u << b);
        InputEvent e;
        e.type = InputEvent::Type::PointerUp;
        e.button = b;
        e.position = {lastX_, lastY_};
        input.Push(e);
    }
    if (heldMask_ == 0) SDL_CaptureMouse(SDL_FALSE);
}

bool FeedSdlEvent(const SDL_Event& event) {
    InputService* input = InputService::Find();
    // Without a current service the event counts as unused and the result is false.
    return input && input->sdl().Feed(*input, event);
}

}  // namespace engine
