#pragma once
// The window system's input: translates SDL events into input events.
//
// The app's event pump calls FeedSdlEvent with every SDL_Event it takes (SDL_PollEvent), before the
// frame; events that are not input are ignored. It handles:
//   - mouse buttons and motion (SDL's window coordinates turned into the drawing surface's pixels, y
//     flipped to the bottom-left origin); the mouse is captured
//     while a button is held, so a release outside the window still arrives; should one be lost anyway
//     (a system dialog, a lost capture), the next frame notices the button is no longer held and
//     releases it at the last position;
//   - touch fingers (SDL's normalised coordinates, converted with the drawing surface's size); SDL's
//     mouse events synthesised from touches are skipped, so a finger counts once;
//   - keys (repeats skipped);
//   - window resizes and focus loss (every button, key and finger is released).
//
// Pointer positions are in the pixels the screen is drawn in (Screen, the UI's canvases), which on a
// high-DPI window or a browser page at a device pixel ratio above 1 are more than the window's own
// units: SDL reports the mouse in window units (CSS pixels in a browser) and the drawable is larger.
// The app tells the window's two sizes with FollowWindow each frame, and a resize event reads them
// again; the input service's window size is the drawable's size.
#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

class InputService;

class SdlInput {
public:
    // Translates one event into `input`'s queue. Returns true when the event was used.
    bool Feed(InputService& input, const SDL_Event& event);
    // Start of frame: releases mouse buttons SDL no longer reports as held.
    void CheckHeldButtons(InputService& input);

    // Reads `window`'s size in window units and its drawable's size in pixels (SetWindowMetrics).
    void FollowWindow(InputService& input, SDL_Window* window);
    // The window is `units` in SDL's window coordinates and `pixels` in its drawable: pointer positions
    // are scaled by pixels / units, and the input service's window size becomes `pixels`. Sizes below 1
    // are taken as 1.
    void SetWindowMetrics(InputService& input, glm::ivec2 units, glm::ivec2 pixels);
    // Drawable pixels per window unit, each way.
    glm::vec2 pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    // A position in window units from the top-left -> drawable pixels from the bottom-left.
    glm::vec2 ToPixels(const InputService& input, glm::vec2 units) const;

    unsigned heldMask_ = 0;          // mouse buttons held according to the events fed (bit per button 0..2)
    glm::vec2 lastMouse_{0.0f};      // last mouse position, window units from the top-left
    glm::vec2 pixelsPerUnit_{1.0f};  // drawable pixels per window unit
};

// Feeds one SDL event to the input service of the current engine (does nothing without one).
bool FeedSdlEvent(const SDL_Event& event);

}  // namespace engine
