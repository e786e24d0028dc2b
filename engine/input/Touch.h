#pragma once
// One finger on the touch screen, as game code reads it for the current frame.
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it stayed where it was
    Ended,       // it was lifted this frame (the touch is gone next frame)
    Canceled,    // the system took it away (focus lost); gone next frame
};

struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin at the bottom-left of the window
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
