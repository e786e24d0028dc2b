#include "engine/content/ComponentRegistry.h"

#include "engine/content/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const std::string kNoName;
}

ComponentRegistry& ComponentRegistry::Get() {
    return Content::Get().registry();
}

void ComponentRegistry::Add(std::type_index index, Type type) {
    // In a content file "type" names the component ({"type": "Image", ...}), so a field of that name
    // could never be set.
    for (const auto& field : type.fieldNames)
        if (field == "type")
            Log::Error(
                "content",
                "content: field 'type' of " + type.name +
                    " cannot be set from content files, where \"type\" names the component; declare it "
                    "under another name");
    if (auto it = byName_.find(type.name); it != byName_.end()) {
        // Registering the same class again (two modules sharing a helper) is harmless; two classes under
        // one content name would make files ambiguous, so the first one stays.
        auto existing = nameByType_.find(index);
        if (existing == nameByType_.end() || existing->second != type.name)
            Log::Error("content", "content: component type '" + type.name +
                                      "' is registered by two classes; keeping the first one");
        return;
    }
    nameByType_.emplace(index, type.name);
    byName_.emplace(type.name, std::move(type));
}

const ComponentRegistry::Type* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
    return NameOf(std::type_index(typeid(component)));
}

const std::string& ComponentRegistry::NameOf(std::type_index type) const {
    auto it = nameByType_.find(type);
    return it == nameByType_.end() ? kNoName : it->second;
}

}  // namespace engine
