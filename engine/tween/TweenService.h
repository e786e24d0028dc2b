#pragma once
// The service that owns and advances the running tweens (the Tween.h functions add to the service of
// the current engine). Tweens advance in creation order; see Tween.h for timing and ownership.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Service.h"
#include "engine/tween/Tween.h"

namespace engine {
class Engine;
}

namespace engine::tween {

class TweenService : public Service {
public:
    explicit TweenService(Engine& engine);
    ~TweenService() override;

    // The service of Engine::Current(), or nullptr when none is installed (or no engine runs).
    static TweenService* Find();

    void AdvanceTweens(float dt) override;
    void SceneUnloaded() override;

    // Takes a new tween (built by the Tween.h functions) and returns its handle.
    Tween Add(std::shared_ptr<TweenCore> core);
    int Kill(const Lifetime& owner, bool complete);
    int ActiveCount(const Lifetime& owner) const;
    // Tweens held (active ones, and finished ones not yet dropped).
    size_t size() const { return tweens_.size(); }

private:
    void Step(TweenCore& core, double dt);
    void DropFinished();

    Engine* engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    int busy_ = 0;  // walks of the list under way (advance, kill); nothing is removed during one
};

}  // namespace engine::tween
