/*
 * Looks among the engine's services before adding a registry, so repeated calls share the same
 * lists.
 */
#include "engine/render/RenderRegistry.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

RenderRegistry& RenderRegistry::Of(Engine& engine) {
    if (RenderRegistry* registry = engine.GetService<RenderRegistry>()) return *registry;
    return engine.AddService(std::make_unique<RenderRegistry>());
}

}  // namespace engine
