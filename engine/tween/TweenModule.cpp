/*
 * Looks for a tween service in the engine before building one, and passes ownership of a new one
 * to the engine.
 */
#include "engine/tween/TweenModule.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"

namespace engine {

tween::TweenService& InstallTween(Engine& engine) {
    if (auto* installed = engine.GetService<tween::TweenService>()) return *installed;
    return engine.AddService(std::make_unique<tween::TweenService>(engine));
}

}  // namespace engine
