#pragma once
// Editor fields: each component type declares the fields content files may set, once:
//
//     static void DeclareFields(engine::FieldList<Targe>& f) {
//         f.Field("needPeopleNumber", &Targe::needPeopleNumber);
//         f.Field("countLabel", &Targe::countLabel);
//     }
//
// A field's C++ type decides how its JSON value is read (FieldCodec): numbers, booleans, strings,
// vectors as arrays, enums as integers, objects and components in the same file by path, assets by
// asset path, lists of any of these, and plain structs that declare their own fields. An integer must
// fit its field's type; an enumeration that declares its count (EnumValueCount, found next to the
// enumeration) takes only its values.
//
// A number a content file gives a field is at most kMostContentMagnitude in size unless the field declares
// bounds of its own: beyond it lies no sensible position, size, speed, time or count, only typos and
// damaged files (and arithmetic that overflows on them). What else a field accepts is declared with it, as a
// FieldRule (FieldRule.h), and checked on every number of the value (each entry of a vector or list):
//
//         f.Field("fieldOfView", &Camera::fieldOfView, engine::Above(0).Below(180));
//         f.Field("levelPrefabContainer", &LevelManager::levelPrefabContainer, engine::NoNulls());
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/Asset.h"
#include "engine/content/FieldRule.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

using Json = nlohmann::json;

template <class T>
class FieldList;

constexpr double kMostContentMagnitude = 1e6;

// The size every field's numbers keep, unless the field's own rule bounds them on both sides (a field
// whose values are larger by nature, a random seed, declares its own bounds).
inline FieldRule SizeRule(const FieldRule& own) {
    FieldRule size = Between(-kMostContentMagnitude, kMostContentMagnitude);
    size.integer = own.integer;
    size.boundsByDefault = true;
    return size;
}
inline bool NeedsSizeRule(const FieldRule& own) {
    return !own.low || !own.high;
}

template <class T, class Enable = void>
struct FieldCodec;  // static void Read(const Json& value, T& out, const FieldPlace& place);

// A human name for a C++ type in error messages (registered component names where known).
std::string TypeLabel(const std::type_info& type);

// ", got <value>" for error messages: the offending value, shortened ("\"fast\"", "12", "an array").
std::string Got(const Json& value);

// True for the field types whose value is only known once the tree is built (references by path).
template <class V>
struct IsObjectReference : std::false_type {};
template <class V>
struct IsObjectReference<V*> : std::bool_constant<!std::is_base_of_v<Asset, std::remove_const_t<V>>> {};
template <class V>
struct IsObjectReference<Ref<V>> : std::true_type {};
template <class V>
struct IsObjectReference<std::vector<V>> : IsObjectReference<V> {};

// Whether a field's numbers are whole numbers (integers, enumerations, lists and vectors of them).
template <class V>
struct IsIntegerField
    : std::bool_constant<(std::is_integral_v<V> && !std::is_same_v<V, bool>) || std::is_enum_v<V>> {};
template <class V>
struct IsIntegerField<std::vector<V>> : IsIntegerField<V> {};

template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        std::function<void(T& target, const Json& value, const FieldPlace& place)> read;
    };

    template <class M, class C>
    FieldList& Field(const char* name, M C::*member, FieldRule rule = {}) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        rule.integer = IsIntegerField<M>::value;
        const std::optional<FieldRule> size =
            NeedsSizeRule(rule) ? std::optional<FieldRule>(SizeRule(rule)) : std::nullopt;
        entries_.push_back(
            {name, [member, rule, size](T& target, const Json& value, const FieldPlace& place) {
                 if (!CheckFieldRule(value, rule, place)) return;
                 if (size && !CheckFieldRule(value, *size, place)) return;
                 FieldCodec<M>::Read(value, static_cast<C&>(target).*member, place);
             }});
        return *this;
    }
    // A field read through a setter, for values that need work when set. References to objects are
    // resolved after the whole tree is built, too late for a setter: declare those with Field. A value
    // that does not read, or breaks the rule, is not set.
    template <class V>
    FieldList& Setter(const char* name, std::function<void(T&, const V&)> set, FieldRule rule = {}) {
        static_assert(!IsObjectReference<V>::value, "object references need a Field, not a Setter");
        rule.integer = IsIntegerField<V>::value;
        const std::optional<FieldRule> size =
            NeedsSizeRule(rule) ? std::optional<FieldRule>(SizeRule(rule)) : std::nullopt;
        entries_.push_back({name, [set, rule, size](T& target, const Json& value, const FieldPlace& place) {
                                if (!CheckFieldRule(value, rule, place)) return;
                                if (size && !CheckFieldRule(value, *size, place)) return;
                                const size_t before = place.context->errors().size();
                                V v{};
                                FieldCodec<V>::Read(value, v, place);
                                if (place.context->errors().size() == before) set(target, v);
                            }});
        return *this;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(const std::string& name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<Entry> entries_;
};

template <class T>
concept DeclaresFields = requires(FieldList<T>& f) {
    T::DeclareFields(f);
};

// Reads every member of a JSON object into `target` through its declared fields; unknown keys and
// non-objects are errors. `skip` names keys handled by the caller.
template <class T>
void ReadDeclaredFields(const Json& object, T& target, const FieldList<T>& fields, const FieldPlace& place,
                        const std::vector<std::string>& skip = {}) {
    if (!object.is_object()) {
        place.Error("expected an object with the fields of " + TypeLabel(typeid(T)) + Got(object));
        return;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) continue;
        const auto* entry = fields.Find(it.key());
        if (!entry) {
            place.Child(it.key()).Error("unknown field '" + it.key() + "' of " + TypeLabel(typeid(T)));
            continue;
        }
        entry->read(target, it.value(), place.Child(it.key()));
    }
}

// ---- codecs ----

template <>
struct FieldCodec<bool> {
    static void Read(const Json& v, bool& out, const FieldPlace& place) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            place.Error("expected true or false" + Got(v));
    }
};

// True when the JSON integer `v` fits the integer type T (a wider value would wrap when read).
template <class T>
bool IntegerFits(const Json& v) {
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    const int64_t n = v.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return n >= 0 && static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    else
        return n >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               n <= static_cast<int64_t>(std::numeric_limits<T>::max());
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& v, T& out, const FieldPlace& place) {
        if (!v.is_number_integer())
            place.Error("expected an integer" + Got(v));
        else if (!IntegerFits<T>(v))
            place.Error("expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                        std::to_string(std::numeric_limits<T>::max()) + Got(v));
        else
            out = v.get<T>();
    }
};

// An enumeration may declare how many values it has, next to its declaration, as a function found by
// argument-dependent lookup: `constexpr int EnumValueCount(PeopleType) { return 3; }` (values 0..2).
template <class T>
concept CountedEnum = std::is_enum_v<T> && requires(T t) {
    { EnumValueCount(t) } -> std::convertible_to<int>;
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& v, T& out, const FieldPlace& place) {
        if (!v.is_number_integer()) {
            place.Error("expected an integer (enumeration value)" + Got(v));
            return;
        }
        if constexpr (CountedEnum<T>) {
            const int last = EnumValueCount(T{}) - 1;
            if (!IntegerFits<int>(v) || v.get<int>() < 0 || v.get<int>() > last) {
                place.Error("expected an enumeration value from 0 to " + std::to_string(last) + Got(v));
                return;
            }
        } else if (!IntegerFits<int>(v)) {
            place.Error("expected an enumeration value (an integer)" + Got(v));
            return;
        }
        out = static_cast<T>(v.get<int>());
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& v, T& out, const FieldPlace& place) {
        if (!v.is_number())
            place.Error("expected a number" + Got(v));
        else if (!std::isfinite(static_cast<T>(v.get<double>())))
            place.Error("expected a number from -3.4e38 to 3.4e38 (the range of a float)" + Got(v));
        else
            out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& v, std::string& out, const FieldPlace& place) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            place.Error("expected a string" + Got(v));
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(const Json& v, glm::vec<N, float, glm::defaultp>& out, const FieldPlace& place) {
        if (!v.is_array() || v.size() != N) {
            place.Error("expected an array of " + std::to_string(N) + " numbers" + Got(v));
            return;
        }
        for (int i = 0; i < N; ++i) {
            const size_t before = place.context->errors().size();
            FieldCodec<float>::Read(v[i], out[i], place.Child(i));
            if (place.context->errors().size() != before) return;
        }
    }
};

// Objects, transforms and components in the same file, by path from the file's root.
template <class T>
struct ReferenceTarget {
    static T* From(SceneObject& object) {
        if constexpr (std::is_base_of_v<SceneObject, T>)
            return &object;
        else if constexpr (std::is_base_of_v<Transform, T>)
            return dynamic_cast<T*>(&object.transform());
        else
            return object.GetComponent<T>();
    }
};

template <class T>
void ReadReference(const Json& v, const FieldPlace& place, std::function<void(T*)> assign) {
    if (v.is_null()) {
        assign(nullptr);
        return;
    }
    if (!v.is_string()) {
        place.Error("expected the path of an object in this file (a string)" + Got(v));
        return;
    }
    const std::string path = v.get<std::string>();
    FieldPlace where = place;
    place.context->Defer([path, where, assign] {
        SceneObject* object = where.context->FindObject(where.fileRoot, path);
        if (!object) {
            where.Error("no object at path '" + path + "' in this file");
            return;
        }
        T* target = ReferenceTarget<T>::From(*object);
        if (!target) {
            // When the object is an instance, the template may be what lost the component.
            const std::string* from = where.context->TemplateOf(*object);
            where.Error("expected a " + TypeLabel(typeid(T)) + " on the object at '" + path + "'" +
                        (from ? "; it is an instance of the template '" + *from + "', which has none" : ""));
            return;
        }
        assign(target);
    });
}

template <class T>
struct FieldCodec<T*, std::enable_if_t<!std::is_base_of_v<Asset, std::remove_const_t<T>>>> {
    static void Read(const Json& v, T*& out, const FieldPlace& place) {
        T** slot = &out;
        ReadReference<T>(v, place, [slot](T* target) { *slot = target; });
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& v, Ref<T>& out, const FieldPlace& place) {
        Ref<T>* slot = &out;
        ReadReference<T>(v, place, [slot](T* target) { *slot = Ref<T>(target); });
    }
};

// Assets by asset path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>> {
    static void Read(const Json& v, T*& out, const FieldPlace& place) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) {
            place.Error("expected an asset path (a string)" + Got(v));
            return;
        }
        using Plain = std::remove_const_t<T>;
        out = place.context->assets().template Load<Plain>(v.get<std::string>(), place.context->errors(),
                                                           place.file, place.pointer);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, const FieldPlace& place) {
        if (!v.is_array()) {
            place.Error("expected an array" + Got(v));
            return;
        }
        if constexpr (IsObjectReference<T>::value) {
            // References resolve after the tree is built: fill a list of fixed size that nothing else
            // touches, then move it into the field once every entry is resolved. Setting the same field
            // again (an override) cannot leave a resolution writing into a reallocated list.
            auto resolved = std::make_shared<std::vector<T>>(v.size());
            for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], (*resolved)[i], place.Child(i));
            std::vector<T>* slot = &out;
            place.context->Defer([slot, resolved] { *slot = std::move(*resolved); });
        } else {
            out.clear();
            out.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], place.Child(i));
        }
    }
};

// Plain structs that declare their own fields.
template <class T>
struct FieldCodec<
    T, std::enable_if_t<std::is_class_v<T> && DeclaresFields<T> && !std::is_base_of_v<Component, T>>> {
    static void Read(const Json& v, T& out, const FieldPlace& place) {
        static const FieldList<T> fields = [] {
            FieldList<T> f;
            T::DeclareFields(f);
            return f;
        }();
        ReadDeclaredFields(v, out, fields, place);
    }
};

}  // namespace engine
