#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

namespace {
// Frame times add up in floating point: this much short of the end still counts as the end.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// ---- TweenCore ----

void TweenCore::Startup() {
    if (started) return;
    started = true;
    if (startup) startup();
}

void TweenCore::ApplyAt(double t) {
    const bool backward = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
    const float u = static_cast<float>(backward ? 1.0 - t : t);
    if (apply) apply(Evaluate(ease, u, overshoot), u);
}

void TweenCore::ApplyFinal() {
    // The end of the last loop; a yoyo that ends on a backward loop ends on the start value. A tween
    // without end that is completed by hand stops at the end of its current loop.
    const int last = loops > 0 ? loops - 1 : loopsDone;
    const bool backward = loopType == LoopType::Yoyo && last % 2 == 1;
    if (apply) apply(backward ? 0.0f : 1.0f, backward ? 0.0f : 1.0f);
}

void TweenCore::Finish() {
    finished = true;
    ApplyFinal();
    if (onUpdate) {
        auto update = std::move(onUpdate);
        (*update)();
    }
    if (onComplete) {
        auto complete = std::move(onComplete);  // runs once; its captures go with it
        complete();
    }
}

void TweenCore::Kill(bool complete) {
    if (finished) return;
    if (!complete || !Alive()) {
        finished = true;
        return;
    }
    Startup();
    Finish();
}

// ---- TweenService ----

TweenService::TweenService(Engine& engine) : engine_(&engine) {
    tweens_.reserve(256);
}

TweenService::~TweenService() = default;

TweenService* TweenService::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetService<TweenService>() : nullptr;
}

Tween TweenService::Add(std::shared_ptr<TweenCore> core) {
    core->createdFrame = engine_->time().frameCount();
    tweens_.push_back(core);
    return Tween(core);
}

void TweenService::AdvanceTweens(float dt) {
    const double step = std::max(0.0f, dt);
    const long frame = engine_->time().frameCount();
    ++busy_;
    // Tweens added by callbacks land behind `count` and wait for the next frame anyway.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];  // kept alive while its callbacks run
        if (core->finished) continue;
        if (!core->Alive()) {
            core->finished = true;  // died with its owner: no callback, no write
            continue;
        }
        if (core->createdFrame >= frame) continue;
        Step(*core, step);
    }
    --busy_;
    DropFinished();
}

void TweenService::Step(TweenCore& core, double dt) {
    double t = dt;
    if (core.delayElapsed < core.delay) {
        core.delayElapsed += t;
        if (core.delayElapsed < core.delay - kTimeTolerance) return;
        t = std::max(0.0, core.delayElapsed - core.delay);
        core.delayElapsed = core.delay;
    }
    core.Startup();

    const double duration = core.duration;
    if (duration <= 0) {
        if (core.loops < 0) {
            core.ApplyAt(1.0);
            if (auto update = core.onUpdate) (*update)();
        } else {
            core.Finish();
        }
        return;
    }

    core.elapsed += t;
    if (core.elapsed >= duration - kTimeTolerance) {
        const double passed = std::max(1.0, std::floor((core.elapsed + kTimeTolerance) / duration));
        if (core.loops >= 0 && core.loopsDone + passed >= core.loops) {
            core.loopsDone = core.loops;
            core.elapsed = duration;
            core.Finish();
            return;
        }
        // Only the parity of the loop count matters for an endless tween; keep it small.
        const double done = core.loopsDone + passed;
        core.loopsDone = core.loops < 0 ? static_cast<int>(std::fmod(done, 2.0)) + 2 : static_cast<int>(done);
        core.elapsed = std::max(0.0, core.elapsed - passed * duration);
    }
    core.ApplyAt(core.elapsed / duration);
    if (auto update = core.onUpdate) (*update)();  // kept alive even if the callback replaces it
}

int TweenService::Kill(const Lifetime& owner, bool complete) {
    if (!owner) return 0;
    int killed = 0;
    ++busy_;  // callbacks of completed tweens may kill more; the list is compacted once at the end
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];
        if (core->ownerKey != owner.get() || !core->Active()) continue;
        ++killed;
        core->Kill(complete);
    }
    --busy_;
    DropFinished();
    return killed;
}

int TweenService::ActiveCount(const Lifetime& owner) const {
    if (!owner) return 0;
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& core) {
        return core->ownerKey == owner.get() && core->Active();
    }));
}

void TweenService::SceneUnloaded() {
    for (auto& core : tweens_)
        if (!core->Alive()) core->finished = true;
    DropFinished();
}

void TweenService::DropFinished() {
    if (busy_ > 0) return;  // the walk under way drops them when it is done
    std::erase_if(tweens_, [](const auto& core) { return core->finished; });
}

}  // namespace engine::tween
