/*
 * Gathers input from several sources into one list per frame and feeds it to the frame's state.
 * Push and the calls built on it only queue, so their effect shows after the next PollInput at the
 * earliest. Pixel positions count y from the bottom and script fractions from the top; the two
 * conversions flip it.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Engine.h"

namespace engine {

InputService::InputService(Engine& engine) : engine_(&engine) {
    incoming_.reserve(64);
    frameEvents_.reserve(64);
}

InputService::~InputService() = default;

InputService* InputService::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetService<InputService>() : nullptr;
}

void InputService::PollInput() {
    // The frame's time is already counted when the input poll runs; the cap on long frames applies.
    clock_ += engine_->time().unscaledDeltaTime();

    // Cleared first so that the swap leaves incoming_ empty and ready for what CheckHeldButtons
    // pushes; both vectors keep their memory.
    frameEvents_.clear();
    frameEvents_.swap(incoming_);
    script_.TakeDue(clock_, windowSize_, frameEvents_);
    sdl_.CheckHeldButtons(*this);
    // A release found by the check is for this frame too.
    frameEvents_.insert(frameEvents_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();

    if (recorder_.isOpen()) recorder_.Record(clock_, frameEvents_, windowSize_);
    for (const InputEvent& e : frameEvents_) state_.Push(e);
    // Runs even when no event came, because it also clears the last frame's down and up flags.
    state_.BeginFrame();
}

void InputService::SetWindowSize(glm::ivec2 size) {
    // At least 1 in each direction, so PixelsToFraction never divides by zero.
    windowSize_ = glm::max(size, glm::ivec2(1));
}

// In a 540 x 960 window (0.5, 0.25) becomes (270, 720): 0.75 of the height, counted from the
// bottom.
glm::vec2 InputService::FractionToPixels(glm::vec2 fraction) const {
    const glm::vec2 size(windowSize_);
    return {fraction.x * size.x, (1.0f - fraction.y) * size.y};
}

glm::vec2 InputService::PixelsToFraction(glm::vec2 pixels) const {
    const glm::vec2 size(windowSize_);
    return {pixels.x / size.x, 1.0f - pixels.y / size.y};
}

void InputService::Push(const InputEvent& event) {
    incoming_.push_back(event);
}

namespace {
InputEvent FingerEvent(InputEvent::Type type, glm::vec2 pixels) {
    InputEvent e;
    e.type = type;
    // Shares the finger id with scripts, so to the state both are one finger.
    e.finger = ScriptedInput::kFingerId;
    e.position = pixels;
    return e;
}
}  // namespace

void InputService::Press(glm::vec2 pixels) {
    // Set at the call, not when the event is applied, so a Move right after Press in the same
    // frame is already a finger move.
    pressed_ = true;
    Push(FingerEvent(InputEvent::Type::FingerDown, pixels));
}

void InputService::Move(glm::vec2 pixels) {
    // The finger moves while it is down; while it is up only the pointer moves.
    Push(FingerEvent(pressed_ ? InputEvent::Type::FingerMove : InputEvent::Type::PointerMove, pixels));
}

void InputService::Release(glm::vec2 pixels) {
    pressed_ = false;
    Push(FingerEvent(InputEvent::Type::FingerUp, pixels));
}

void InputService::PressKey(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    Push(e);
    // Both halves are queued together; the state shows the press in one frame and holds the
    // release for a later one.
    e.type = InputEvent::Type::KeyUp;
    Push(e);
}

std::string InputService::LoadScript(const std::string& path) {
    ScriptParseResult result = LoadInputScript(path);
    if (!result.ok()) return result.error;
    script_.Add(result.events);
    return "";
}

std::string InputService::StartRecording(const std::string& path) {
    return recorder_.Open(path);
}

std::string InputService::StopRecording() {
    return recorder_.Close();
}

}  // namespace engine
