#pragma once
// The window system's input: translates SDL events into input events.
//
// The app's event pump calls FeedSdlEvent with every SDL_Event it takes (SDL_PollEvent), before the
// frame; events that are not input are ignored. It handles:
//   - mouse buttons and motion (pixels, y flipped to the bottom-left origin); the mouse is captured
//     while a button is held, so a release outside the window still arrives; should one be lost anyway
//     (a system dialog, a lost capture), the next frame notices the button is no longer held and
//     releases it at the last position;
//   - touch fingers (SDL's normalised coordinates, converted with the window size); SDL's mouse events
//     synthesised from touches are skipped, so a finger counts once;
//   - keys (repeats skipped);
//   - window resizes (SetWindowSize) and focus loss (every button, key and finger is released).
union SDL_Event;

namespace engine {

class InputService;

class SdlInput {
public:
    // Translates one event into `input`'s queue. Returns true when the event was used.
    bool Feed(InputService& input, const SDL_Event& event);
    // Start of frame: releases mouse buttons SDL no longer reports as held.
    void CheckHeldButtons(InputService& input);

private:
    unsigned heldMask_ = 0;        // mouse buttons held according to the events fed (bit per button 0..2)
    float lastX_ = 0, lastY_ = 0;  // last mouse position, pixels from the bottom-left
};

// Feeds one SDL event to the input service of the current engine (does nothing without one).
bool FeedSdlEvent(const SDL_Event& event);

}  // namespace engine
