#pragma once
// Frame time, physics step, game time and time scale.
//
// deltaTime() is the scaled seconds of this frame; inside a physics step it is the physics step
// length (0.02 s), as game code that moves things per step expects. A time scale of 0 stops game time,
// physics, delayed calls and tweens; frames still render.
namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step
    static constexpr int kMaxStepsPerFrame = 8;      // a long frame cannot spiral
    // A frame counts as at most this long in game time: after a hitch (a 5-second frame) the game
    // goes on where it was instead of jumping, and nothing moves far enough to pass through a wall.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Seconds of game time since the engine started (scaled).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frameCount_; }

    // Driven by the engine's frame loop.
    void BeginFrame(float unscaledSeconds);
    // Number of physics steps this frame covers (accumulator, capped).
    int TakePhysicsSteps();
    void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }
    void AdvanceFixedTime() { fixedTime_ += kFixedDeltaTime; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
