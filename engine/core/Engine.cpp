#include "engine/core/Engine.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;  // the engine of the running program; an engine service
}

Engine::Engine() : previous_(current) {
    current = this;
    scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    scene_.reset();  // components release their services' resources first
    services_.clear();
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

template <class F>
void Engine::ForEachService(F&& hook) {
    // By index, with the size read each time: a service may be added during a phase (a module that
    // installs itself on first use); it takes part from that phase on.
    for (size_t i = 0; i < services_.size(); ++i) hook(*services_[i]);
}

bool Engine::LoadSceneNow(int buildIndex) {
    scene_->UnloadForSceneLoad(buildIndex, {});
    delayedCalls_.RunDue(-1.0);  // drops the calls of the removed objects, runs nothing
    ForEachService([](Service& s) { s.SceneUnloaded(); });
    if (!sceneBuilder_) {
        Log::Error("core",
                   "core: no scene builder is set; scene " + std::to_string(buildIndex) + " not loaded");
        return false;
    }
    return sceneBuilder_(*scene_, buildIndex);
}

void Engine::Frame(float seconds) {
    time_.BeginFrame(seconds);
    ForEachService([](Service& s) { s.PollInput(); });
    ForEachService([this](Service& s) { s.UiEvents(*scene_); });
    scene_->RunStarts();

    const int steps = time_.TakePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        time_.SetInFixedStep(true);
        scene_->RunFixedUpdate();
        ForEachService([this](Service& s) { s.PhysicsStep(*scene_, Time::kFixedDeltaTime); });
        time_.SetInFixedStep(false);
        time_.AdvanceFixedTime();
    }

    scene_->RunUpdate();
    delayedCalls_.RunDue(time_.time());
    ForEachService([this](Service& s) { s.AdvanceTweens(time_.deltaTime()); });
    scene_->RunLateUpdate();
    scene_->RemoveDestroyed();
    ForEachService([this](Service& s) { s.Render(*scene_); });
    ForEachService([this](Service& s) { s.EndFrame(*scene_); });
    settings_.Flush();

    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(index);
    }
}

}  // namespace engine
