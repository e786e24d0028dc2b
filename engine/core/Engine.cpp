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

bool Engine::HasCurrent() { return current != nullptr; }

bool Engine::LoadSceneNow(int buildIndex) {
    scene_->UnloadForSceneLoad(buildIndex, {});
    delayedCalls_.RunDue(-1.0);  // drops the calls of the removed objects, runs nothing
    for (auto& s : services_) s->SceneUnloaded();
    if (!sceneBuilder_) {
        Log::Write("core: no scene builder is set; scene " + std::to_string(buildIndex) + " not loaded");
        return false;
    }
    return sceneBuilder_(*scene_, buildIndex);
}

void Engine::Frame(float seconds) {
    time_.BeginFrame(seconds);
    for (auto& s : services_) s->PollInput();
    for (auto& s : services_) s->UiEvents(*scene_);
    scene_->RunStarts();

    const int steps = time_.TakePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        time_.SetInFixedStep(true);
        scene_->RunFixedUpdate();
        for (auto& s : services_) s->PhysicsStep(*scene_, Time::kFixedDeltaTime);
        time_.SetInFixedStep(false);
        time_.AdvanceFixedTime();
    }

    scene_->RunUpdate();
    delayedCalls_.RunDue(time_.time());
    for (auto& s : services_) s->AdvanceTweens(time_.deltaTime());
    scene_->RunLateUpdate();
    scene_->RemoveDestroyed();
    for (auto& s : services_) s->Render(*scene_);
    for (auto& s : services_) s->EndFrame(*scene_);
    settings_.Flush();

    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(index);
    }
}

}  // namespace engine
