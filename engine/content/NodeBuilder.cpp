#include "engine/content/NodeBuilder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/content/Fields.h"
#include "engine/core/RectTransform.h"

namespace engine {
namespace {

// ApplyKeys reports a key missing from this list as unknown, even if code below reads it, so a new
// node key has to be added here and the array size raised.
constexpr std::array<std::string_view, 17> kNodeKeys = {
    "name",  "active",     "layer",     "tag",      "position",         "rotation",
    "scale", "anchorMin",  "anchorMax", "pivot",    "anchoredPosition", "sizeDelta",
    "rect",  "components", "children",  "template", "overrides"};
constexpr std::array<std::string_view, 5> kRectKeys = {"anchorMin", "anchorMax", "pivot", "anchoredPosition",
                                                       "sizeDelta"};

std::string KeyList() {
    std::string out;
    for (auto key : kNodeKeys) {
        if (!out.empty()) out += ", ";
        out += key;
    }
    return out;
}

// Settles the kind of transform before the object exists, strongest sign first: a rectangle key
// beats "rect", which beats the parent. {"rect": false, "pivot": [0, 0]} gives true; "rect": false
// alone gives false even under a UI parent.
bool IsRectNode(const Json& node, const Transform* parent) {
    for (auto key : kRectKeys)
        if (node.contains(std::string(key))) return true;
    if (auto rect = node.find("rect"); rect != node.end() && rect->is_boolean()) return rect->get<bool>();
    // A child of a UI rectangle is a UI element too, as everything under a canvas is.
    return parent && dynamic_cast<const RectTransform*>(parent);
}

// How far a transform may reach: a course is a few hundred metres long and a canvas a few thousand
// pixels wide, so a piece beyond these is a typo or a damaged file (and would stretch the world around
// the course without end).
const FieldRule kPositionRule = Between(-10000, 10000);  // metres, or pixels in a canvas
const FieldRule kRotationRule = Between(-360, 360);      // degrees
const FieldRule kScaleRule = Between(-10000, 10000);     // times the template's size
const FieldRule kAnchorRule = Between(-10, 10);          // fractions of the parent rectangle
const FieldRule kRectSizeRule = Between(-10000, 10000);  // pixels

// Reads `node[key]` through the field codecs, held to `rule`; false (with the error reported) when it
// is missing or bad.
template <class V>
bool ReadKey(const Json& node, const char* key, V& out, const FieldPlace& place,
             const FieldRule& rule = FieldRule{}) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!CheckFieldRule(*it, rule, place.Child(key))) return false;
    const size_t before = place.context->errors().size();
    V value = out;
    FieldCodec<V>::Read(*it, value, place.Child(key));
    if (place.context->errors().size() != before) return false;
    out = value;
    return true;
}

std::string Number(float v) {
    char text[32];
    // %g drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give 0.500000.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string FieldNames(const ComponentRegistry::Type& type) {
    if (type.fieldNames.empty()) return type.name + " has no fields";
    std::string out = "fields of " + type.name + ": ";
    for (size_t i = 0; i < type.fieldNames.size(); ++i) out += (i ? ", " : "") + type.fieldNames[i];
    return out;
}

}  // namespace

SceneObject* NodeBuilder::BuildTemplate(const Template& tmpl, Transform* parent) {
    // The file stays on the stack while its nodes are being built, which lets BuildInstance notice
    // a template nested in itself.
    templateStack_.push_back(tmpl.file());
    SceneObject* root = BuildNode(tmpl.root(), Where{context_, tmpl.file(), "", nullptr}, parent, true);
    templateStack_.pop_back();
    return root;
}

SceneObject* NodeBuilder::BuildSceneRoot(const Json& node, const std::string& file,
                                         const std::string& pointer) {
    templateStack_.push_back(file);
    SceneObject* root = BuildNode(node, Where{context_, file, pointer, nullptr}, nullptr, false);
    templateStack_.pop_back();
    // The null fileRoot above makes FindObject search the scene roots. Registering the root after
    // its tree is built is early enough, because references wait for RunDeferred.
    if (root) context_->AddSceneRoot(*root);
    return root;
}

SceneObject* NodeBuilder::BuildNode(const Json& node, Where where, Transform* parent, bool isFileRoot) {
    if (!node.is_object()) {
        where.Error("expected an object (a node with name, components, children, ...)" + Got(node));
        return nullptr;
    }
    // Nesting deeper than any real scene is refused before it can exhaust the stack.
    if (depth_ >= kMaxDepth) {
        where.Error("objects nested more than " + std::to_string(kMaxDepth) + " deep; flatten the tree");
        return nullptr;
    }
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(depth_);
    if (auto tmpl = node.find("template"); tmpl != node.end()) {
        SceneObject* instance = BuildInstance(*tmpl, where.Child("template"), parent);
        if (!instance) return nullptr;
        where.context->NoteInstance(*instance, tmpl->get<std::string>());
        if (isFileRoot) where.fileRoot = instance;
        ApplyKeys(node, *instance, where, true);
        return instance;
    }

    std::string name = "GameObject";
    ReadKey(node, "name", name, where.Place());
    SceneObject* object = scene_->CreateObjectSuspended(name, parent, IsRectNode(node, parent));
    if (isFileRoot) where.fileRoot = object;
    const size_t errorsBefore = where.context->errors().size();
    ApplyKeys(node, *object, where, false);
    // A plain node with nothing in it is a marker, a point the game looks up. A scale on one scales
    // nothing: it is what is left of an instance that lost its "template" (a ground piece that would
    // silently be gone from the course).
    if (node.contains("scale") && !node.contains("components") && !node.contains("children") &&
        where.context->errors().size() == errorsBefore)
        where.Child("scale").Error(
            "a scale on a node with nothing in it (no template, components or children) scales nothing; add "
            "the \"template\" this node is an instance of, or remove the scale");
    return object;
}

SceneObject* NodeBuilder::BuildInstance(const Json& templateValue, const Where& where, Transform* parent) {
    if (!templateValue.is_string()) {
        where.Error("expected the asset path of a template (a string)" + Got(templateValue));
        return nullptr;
    }
    const std::string path = templateValue.get<std::string>();
    auto* tmpl =
        where.context->assets().Load<Template>(path, where.context->errors(), where.file, where.pointer);
    if (!tmpl) return nullptr;
    // The stack holds only files still being built. If a contains b and b contains a, it holds a
    // and b when a comes up again. Two sibling instances of one template pass, as the first has
    // been popped by then.
    if (std::find(templateStack_.begin(), templateStack_.end(), tmpl->file()) != templateStack_.end()) {
        where.Error("template '" + tmpl->file() + "' contains itself; remove the nested instance");
        return nullptr;
    }
    // The template's own references are resolved within the template as soon as it is built, before
    // the including file's overrides may replace any of its fields.
    LoadContext nested(where.context->assets(), where.context->errors());
    templateStack_.push_back(tmpl->file());
    SceneObject* instance = BuildNode(tmpl->root(), Where{&nested, tmpl->file(), "", nullptr}, parent, true);
    templateStack_.pop_back();
    // The queued steps keep a pointer to `nested`, so they have to run before it goes out of
    // scope.
    nested.RunDeferred();
    return instance;
}

void NodeBuilder::ApplyKeys(const Json& node, SceneObject& object, const Where& where, bool onInstance) {
    const FieldPlace place = where.Place();
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), it.key()) == kNodeKeys.end())
            where.Child(it.key()).Error("unknown key '" + it.key() + "'; a node has " + KeyList());

    std::string text;
    if (onInstance && ReadKey(node, "name", text, place)) object.SetName(text);
    if (ReadKey(node, "tag", text, place)) object.SetTag(text);
    int layer = object.layer();
    if (ReadKey(node, "layer", layer, place)) {
        if (layer < 0 || layer > 31)
            where.Child("layer").Error("expected a layer number from 0 to 31, got " + std::to_string(layer));
        else
            object.SetLayer(layer);
    }
    bool active = object.activeSelf();
    if (ReadKey(node, "active", active, place)) object.SetActive(active);
    if (auto rect = node.find("rect"); rect != node.end() && !rect->is_boolean())
        where.Child("rect").Error("expected true or false (whether this is a UI rectangle)" + Got(*rect));
    ApplyTransform(node, object, where);

    // Components before children: the file's order is the order of the creation steps.
    if (auto components = node.find("components"); components != node.end())
        ApplyComponents(*components, object, where.Child("components"), onInstance);
    if (auto children = node.find("children"); children != node.end()) {
        const Where list = where.Child("children");
        if (!children->is_array())
            list.Error("expected an array of nodes" + Got(*children));
        else
            for (size_t i = 0; i < children->size(); ++i)
                BuildNode((*children)[i], list.Child(i), &object.transform(), false);
    }
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
        if (!onInstance)
            where.Child("overrides")
                .Error("overrides apply to a template instance; add a \"template\" key to this node");
        else
            ApplyOverrides(*overrides, object, where.Child("overrides"),
                           node.value("template", nlohmann::json()).is_string()
                               ? node["template"].get<std::string>()
                               : "");
    }
}

void NodeBuilder::ApplyTransform(const Json& node, SceneObject& object, const Where& where) {
    const FieldPlace place = where.Place();
    Transform& t = object.transform();
    glm::vec3 v = t.localPosition();
    if (ReadKey(node, "position", v, place, kPositionRule)) t.SetLocalPosition(v);
    v = t.localEulerAngles();
    if (ReadKey(node, "rotation", v, place, kRotationRule)) t.SetLocalEulerAngles(v);
    v = t.localScale();
    if (ReadKey(node, "scale", v, place, kScaleRule)) {
        // A zero scale flattens an object to nothing and leaves its colliders without a shape. UI elements
        // may start at zero to pop up with a scale tween.
        const bool ui = dynamic_cast<RectTransform*>(&t) != nullptr;
        if (!ui && (v.x == 0 || v.y == 0 || v.z == 0))
            where.Child("scale").Error(
                "expected a scale with no zero component (a negative one mirrors), got [" + Number(v.x) +
                ", " + Number(v.y) + ", " + Number(v.z) + "]");
        else
            t.SetLocalScale(v);
    }

    auto* rect = dynamic_cast<RectTransform*>(&t);
    if (!rect) {
        for (auto key : kRectKeys)
            if (node.contains(std::string(key)))
                where.Child(std::string(key))
                    .Error("only UI objects have a rectangle, and this object was built without one");
        return;
    }
    ReadKey(node, "anchorMin", rect->anchorMin, place, kAnchorRule);
    ReadKey(node, "anchorMax", rect->anchorMax, place, kAnchorRule);
    ReadKey(node, "pivot", rect->pivot, place, kAnchorRule);
    ReadKey(node, "sizeDelta", rect->sizeDelta, place, kRectSizeRule);
    glm::vec2 anchored = rect->anchoredPosition();
    if (ReadKey(node, "anchoredPosition", anchored, place, kPositionRule))
        rect->SetAnchoredPosition(anchored);
}

void NodeBuilder::ApplyComponents(const Json& list, SceneObject& object, const Where& where,
                                  bool onInstance) {
    if (!list.is_array()) {
        where.Error("expected an array of components ({\"type\": ..., fields})" + Got(list));
        return;
    }
    // Lives for one list, so an override on the same object matches from the first component
    // again. Three entries of one type on a template object with two such components edit both,
    // then add a third.
    std::vector<const Component*> edited;  // template components already matched by an override entry
    for (size_t i = 0; i < list.size(); ++i)
        ApplyComponent(list[i], object, where.Child(i), onInstance, edited);
}

void NodeBuilder::ApplyComponent(const Json& entry, SceneObject& object, const Where& where, bool onInstance,
                                 std::vector<const Component*>& edited) {
    if (!entry.is_object()) {
        where.Error("expected a component ({\"type\": ..., fields})" + Got(entry));
        return;
    }
    auto typeKey = entry.find("type");
    if (typeKey == entry.end() || !typeKey->is_string()) {
        where.Child("type").Error("expected the component's type name (a string)" +
                                  (typeKey == entry.end() ? std::string(", got nothing") : Got(*typeKey)));
        return;
    }
    const std::string typeName = typeKey->get<std::string>();
    const ComponentRegistry::Type* type = registry_->Find(typeName);
    if (!type) {
        where.Child("type").Error("unknown component type '" + typeName + "'");
        return;
    }

    // On an instance an entry edits the first component of its type not edited yet; otherwise it adds one.
    Component* component = nullptr;
    if (onInstance)
        for (const auto& existing : object.components())
            if (registry_->NameOf(*existing) == typeName &&
                std::find(edited.begin(), edited.end(), existing.get()) == edited.end()) {
                component = existing.get();
                break;
            }
    if (!component) component = object.AttachComponent(type->create());
    // New components are recorded too; otherwise a second entry of the same type on an instance
    // would edit the one just added instead of adding another.
    edited.push_back(component);

    // A type that declares its own "enabled" field gets the value through readField; for other
    // types the key sets the component's own switch.
    const bool hasEnabledField =
        std::find(type->fieldNames.begin(), type->fieldNames.end(), "enabled") != type->fieldNames.end();
    const FieldPlace place = where.Place();
    // nlohmann::json keeps object keys sorted, so fields are set in alphabetical order, whatever
    // their order in the file.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        if (it.key() == "enabled" && !hasEnabledField) {
            bool enabled = component->enabled();
            // ReadKey appends the key to the place itself, so it gets the component's place, while
            // readField below gets the field's.
            if (ReadKey(entry, "enabled", enabled, place)) component->SetEnabled(enabled);
            continue;
        }
        if (!type->readField(*component, it.key(), it.value(), place.Child(it.key())))
            where.Child(it.key()).Error("unknown field '" + it.key() + "'; " + FieldNames(*type));
    }
}

void NodeBuilder::ApplyOverrides(const Json& overrides, SceneObject& object, const Where& where,
                                 const std::string& templatePath) {
    if (!overrides.is_object()) {
        where.Error("expected an object from paths inside the instance to node keys" + Got(overrides));
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const Where at = where.Child(it.key());
        SceneObject* target = FindByPath(object, it.key());
        if (!target) {
            // The fault may lie in either file: the path here, or the template that lost the object.
            at.Error("no object at path '" + it.key() + "' inside this instance of the template '" +
                     templatePath + "'; the template has no such object (any more), or the path is wrong");
            continue;
        }
        if (!it.value().is_object()) {
            at.Error(
                "expected an object of node keys for the object at this path (name, active, components, "
                "...)" +
                Got(it.value()));
            continue;
        }
        if (it.value().contains("template")) {
            at.Child("template").Error("an object inside an instance cannot be replaced by another template");
            continue;
        }
        ApplyKeys(it.value(), *target, at, true);
    }
}

}  // namespace engine
