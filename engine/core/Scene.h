#pragma once
// The loaded scene: its objects in creation order and the per-step walks over their components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }

    // Creates an empty active root object (or a child of `parent`). Its components' steps run as they
    // are added.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr, bool rectTransform = false);
    // The same, but suspended: component steps wait for Awaken (used by the content builder).
    SceneObject* CreateObjectSuspended(std::string name, Transform* parent, bool rectTransform);
    // Runs the creation and activation steps of a freshly built tree, parents first, in child order.
    void Awaken(SceneObject& root);

    // The first object active in the hierarchy with this name, or nullptr.
    SceneObject* Find(std::string_view name) const;
    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Every component of type T on active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // ---- driven by the engine's frame loop ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Removes the objects destroyed this frame (OnDisable, then OnDestroy, children before parents).
    void RemoveDestroyed();
    // Destroys every object that is not kept across scene loads, at once (end of frame).
    void UnloadForSceneLoad(int newBuildIndex, std::string newName);

    // ---- bookkeeping used by SceneObject and Component ----
    void RegisterComponent(Component& component);
    // Pauses or resumes one per-frame step (Component::kUpdateStep, ...) of a component: its walk passes it
    // over without reading it, and it keeps its place in the walk order.
    void SetStepPaused(const Component& component, unsigned char stepBit, bool paused) {
        unsigned char& bits = paused_[component.slot_];
        bits = paused ? bits | stepBit : bits & ~stepBit;
    }
    void QueueStart(Component& component);
    void RequestDestroy(SceneObject& object);
    uint64_t NextObjectId() { return ++lastObjectId_; }
    TransformStore& transformStore() { return transforms_; }

private:
    template <class F>
    void ForEachRunnable(int stepIndex, unsigned char stepBit, F&& step);

    Engine* engine_;
    TransformStore transforms_;                          // before the objects, so that it outlives them
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order (by id)
    std::vector<Component*> components_;                 // registration order
    // An entry of a step list: the component and its slot in paused_, so that a walk can pass over a
    // paused component without reading it.
    struct StepEntry {
        Component* component;
        std::uint32_t slot;
        bool lookahead;  // the component's lookahead_
    };
    // Per frame step (FixedUpdate, Update, LateUpdate): the components that may override it, in creation
    // order. A walk drops the ones whose step turned out to be the base's.
    std::array<std::vector<StepEntry>, 3> stepLists_;
    // Per component slot (Component::slot_): the steps it has paused. A dense array, so that a walk over a
    // crowd's idle effects reads a byte each instead of the scattered components.
    std::vector<unsigned char> paused_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> destroyQueue_;
    uint64_t lastObjectId_ = 0;
    uint64_t lastComponentOrder_ = 0;
    int buildIndex_ = -1;
    std::string name_;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->isActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
