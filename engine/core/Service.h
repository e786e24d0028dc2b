#pragma once
// An engine service (physics, input, tweens, UI events, rendering, ...): a module that owns state for
// the whole run and takes part in the frame at fixed phases. Each hook does nothing by default.
namespace engine {

class Scene;

class Service {
public:
    virtual ~Service() = default;

    virtual void PollInput() {}                                  // start of the frame
    virtual void UiEvents(Scene& /*scene*/) {}                   // after input
    virtual void PhysicsStep(Scene& /*scene*/, float /*dt*/) {}  // after each FixedUpdate walk
    virtual void AdvanceTweens(float /*dt*/) {}                  // after delayed calls
    virtual void Render(Scene& /*scene*/) {}                     // after the destroyed objects are gone
    virtual void EndFrame(Scene& /*scene*/) {}                   // captures and the like
    virtual void SceneUnloaded() {}                              // after a scene load removed its objects
};

}  // namespace engine
