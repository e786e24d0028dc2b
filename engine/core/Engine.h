#pragma once
// The engine: time, random source, stored settings, services and the loaded scene, and the frame loop.
//
// One frame, in this order (fixed here and nowhere else):
//   1. input poll                       (services' PollInput)
//   2. UI event system                  (services' UiEvents)
//   3. pending first-frame steps        (Start)
//   4. physics steps, as many as the frame time covers (capped): each runs FixedUpdate on every
//      component, then the physics service simulates 0.02 s and reports contacts
//   5. Update
//   6. delayed calls that are due
//   7. tweens                           (services' AdvanceTweens)
//   8. LateUpdate
//   9. removal of the objects destroyed this frame
//  10. render                           (services' Render)
//  11. end of frame: services' EndFrame (captures), stored settings flush, a requested scene load
// Within a step components run in creation order; the scene file's order is the creation order.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
public:
    // Builds the scene of a build index into `scene` (the content layer provides this).
    using SceneBuilder = std::function<bool(Scene& scene, int buildIndex)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running program (the most recently constructed one that is still alive).
    static Engine& Current();
    static bool HasCurrent();

    Time& time() { return time_; }
    Random& random() { return random_; }
    StoredSettings& settings() { return settings_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    Scene& scene() { return *scene_; }

    // Services, one per type, called in registration order at each phase.
    template <class S>
    S& AddService(std::unique_ptr<S> service) {
        S& ref = *service;
        services_.push_back(std::move(service));
        serviceByType_[std::type_index(typeid(S))] = &ref;
        return ref;
    }
    template <class S>
    S* GetService() const {
        auto it = serviceByType_.find(std::type_index(typeid(S)));
        return it == serviceByType_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Scene loading by build index: LoadScene requests it, the end of the frame performs it; objects
    // kept across loads stay. LoadSceneNow performs it at once (start-up and tests).
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void LoadScene(int buildIndex) { pendingScene_ = buildIndex; }
    bool LoadSceneNow(int buildIndex);
    int pendingSceneLoad() const { return pendingScene_; }

    // One frame of `seconds` (unscaled).
    void Frame(float seconds);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    template <class F>
    void ForEachService(F&& hook);

    Engine* previous_;
    Time time_;
    Random random_;
    StoredSettings settings_;
    DelayedCalls delayedCalls_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceByType_;
    std::unique_ptr<Scene> scene_;
    SceneBuilder sceneBuilder_;
    int pendingScene_ = -1;
    bool quitRequested_ = false;
};

// Shorthands for game code.
inline Time& GameTime() {
    return Engine::Current().time();
}
inline StoredSettings& Settings() {
    return Engine::Current().settings();
}
inline Random& Rng() {
    return Engine::Current().random();
}

}  // namespace engine
