#pragma once
// The component types content files may name, each with the fields it declared once.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    struct Type {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        // Reads one field into a component of this type; false when the type has no such field.
        std::function<bool(Component&, const std::string& field, const Json& value, const FieldPlace&)>
            readField;
        std::vector<std::string> fieldNames;
    };

    // The registry of the running engine's content service.
    static ComponentRegistry& Get();

    template <class T>
    void Register(const std::string& name) {
        auto fields = std::make_shared<FieldList<T>>();
        if constexpr (DeclaresFields<T>) T::DeclareFields(*fields);
        Type type;
        type.name = name;
        type.create = [] {
            auto component = std::make_unique<T>();
            Component::LeaveOutBaseSteps(*component);
            return component;
        };
        type.readField = [fields](Component& c, const std::string& field, const Json& value,
                                  const FieldPlace& place) {
            const auto* entry = fields->Find(field);
            if (!entry) return false;
            entry->read(static_cast<T&>(c), value, place);
            return true;
        };
        for (const auto& e : fields->entries()) type.fieldNames.push_back(e.name);
        Add(std::type_index(typeid(T)), std::move(type));
    }

    const Type* Find(const std::string& name) const;
    // The registered name of a component's concrete class, or "" when it was never registered.
    const std::string& NameOf(const Component& component) const;
    const std::string& NameOf(std::type_index type) const;

private:
    void Add(std::type_index index, Type type);
    std::unordered_map<std::string, Type> byName_;
    std::unordered_map<std::type_index, std::string> nameByType_;
};

}  // namespace engine
