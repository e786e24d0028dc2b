#pragma once
// A scene object: a name, an own active flag, a physics layer, a tag, a transform and components.
//
// Objects are created through Scene::CreateObject (or by instantiating a template) and destroyed with
// Destroy(object), which removes them with their children at the end of the frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformStore.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, bool rectTransform = false);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The own flag, and whether the object and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the creation step (first time only) and OnEnable of every component of every
    // object that becomes active in the hierarchy, parents before children; deactivation runs OnDisable.
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // The first component that is a T. The answer is remembered per type (a few types per object) until
    // a component is added: people in a pile ask their neighbours the same questions every contact.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Adds a component. On an object active in the hierarchy its creation step and OnEnable run at once;
    // otherwise they wait for the object's first activation.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component::LeaveOutBaseSteps(*raw);
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // False once components()[index] has shown that it does not override OnTriggerEnter (`trigger`) or
    // OnCollisionEnter: contact delivery skips it without reading it (a crowd's contacts reach people
    // of half a dozen components, one or two of which listen).
    bool Hears(size_t index, bool trigger) const {
        return index >= 64 || !((trigger ? deafToTriggers_ : deafToCollisions_) >> index & 1u);
    }

    // True once Destroy has been called; the object is removed at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // Survives scene loads (DontDestroyOnLoad).
    bool keepOnSceneLoad() const { return keepOnSceneLoad_; }
    void SetKeepOnSceneLoad(bool keep);

    // Creation order in the scene, unique for the run.
    uint64_t id() const { return id_; }
    Lifetime lifetime() const { return life_; }

    // Content building: while suspended, activation does not run component steps; Scene::Awaken runs
    // them for a freshly built tree in one pass, in file order.
    void SetStepsSuspended(bool suspended);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    // Recomputes active-in-hierarchy below this object and runs the steps of what changed.
    void OnParentChanged();
    void UpdateHierarchyState();
    void CollectHierarchyChanges(std::vector<SceneObject*>& changed);
    void ActivateComponents();
    void ActivateComponent(Component& component);
    void DeactivateComponents();
    // Tells every component whether this object is live (active in the hierarchy, not suspended).
    void ShareLiveness();
    void MarkDeaf(const Component& component, bool trigger);
    template <class T>
    T* FindComponent() const;

    struct Lookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;  // the T* answer, nullptr for none
    };

    Scene* scene_;
    std::string name_;
    std::unique_ptr<Transform, TransformStore::Deleter> transform_;  // a plain one in the scene's store
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    uint64_t id_ = 0;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object joins the scene
    bool destroyRequested_ = false;
    bool removing_ = false;  // its OnDestroy steps have run: it goes with this frame's removal
    bool keepOnSceneLoad_ = false;
    bool stepsSuspended_ = false;
    std::uint64_t deafToCollisions_ = 0;  // bit i: components_[i] does not override the step
    std::uint64_t deafToTriggers_ = 0;
    mutable unsigned char nextLookup_ = 0;  // the entry the next new answer replaces
    mutable std::array<Lookup, 4> lookups_{};
};

// Requests the removal of `object` and its children at the end of the frame. Safe on nullptr and on an
// object already destroyed.
void Destroy(SceneObject* object);
void Destroy(const Ref<SceneObject>& object);

// ---- template definitions ----

template <class T>
T* SceneObject::FindComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
        if (l.type == type) return static_cast<T*>(l.found);
    T* found = FindComponent<T>();
    lookups_[nextLookup_] = {type, const_cast<void*>(static_cast<const void*>(found))};
    nextLookup_ = static_cast<unsigned char>((nextLookup_ + 1) % lookups_.size());
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (Transform* child : transform_->children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
