/*
 * Finds the running engine's hooks and keeps named report callbacks, which run only when
 * ReportFields builds the JSON object.
 */
#include "engine/runtime/GameHooks.h"

#include "engine/core/Engine.h"

namespace engine {

GameHooks* GameHooks::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetService<GameHooks>() : nullptr;
}

void GameHooks::AddReportField(const std::string& name, std::function<Json()> value) {
    for (auto& field : fields_)
        if (field.first == name) {
            field.second = std::move(value);
            return;
        }
    fields_.emplace_back(name, std::move(value));
}

Json GameHooks::ReportFields() const {
    Json out = Json::object();
    // A field with an empty function is reported as null, since calling it would throw.
    for (const auto& [name, value] : fields_) out[name] = value ? value() : Json();
    return out;
}

}  // namespace engine
