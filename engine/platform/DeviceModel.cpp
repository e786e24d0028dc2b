/*
 * Looks the name up through the current engine, treating no engine like no service.
 */
#include "engine/platform/DeviceModel.h"

#include "engine/core/Engine.h"

namespace engine {

std::string DeviceModel::Name() {
    const DeviceModel* self = Engine::HasCurrent() ? Engine::Current().GetService<DeviceModel>() : nullptr;
    return self ? self->name_ : "PC";
}

}  // namespace engine
