#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    // Shut down like a scene unload, so components release what they hold in services (physics bodies).
    for (SceneObject* root : Roots()) Destroy(root);
    RemoveDestroyed();
}

SceneObject* Scene::CreateObject(std::string name, Transform* parent, bool rectTransform) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), rectTransform);
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    if (parent)
        raw->transform().SetParent(parent, false);  // runs the activation walk
    else
        raw->UpdateHierarchyState();
    return raw;
}

SceneObject* Scene::CreateObjectSuspended(std::string name, Transform* parent, bool rectTransform) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name), rectTransform);
    SceneObject* raw = object.get();
    raw->SetStepsSuspended(true);
    objects_.push_back(std::move(object));
    if (parent)
        raw->transform().SetParent(parent, false);
    else
        raw->UpdateHierarchyState();
    return raw;
}

void Scene::Awaken(SceneObject& root) {
    // Lift the suspension of the whole tree first, then run the steps parents first in child order.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->SetStepsSuspended(false);
        order.push_back(o);
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    const Lifetime guard = root.lifetime();
    for (SceneObject* o : order)
        if (o->activeInHierarchy()) o->ActivateComponents();
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyRequested() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::RegisterComponent(Component& component) {
    component.order_ = ++lastComponentOrder_;
    if (freeSlots_.empty()) {
        component.slot_ = static_cast<std::uint32_t>(paused_.size());
        paused_.push_back(0);
    } else {
        component.slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    components_.push_back(&component);
    // A component whose type leaves a step to the base never joins that step's walk.
    const unsigned char stepBits[] = {Component::kFixedStep, Component::kUpdateStep, Component::kLateStep};
    for (size_t i = 0; i < stepLists_.size(); ++i)
        if (!(component.notOverridden_ & stepBits[i]))
            stepLists_[i].push_back({&component, component.slot_, component.lookahead_});
}

void Scene::QueueStart(Component& component) {
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

void Scene::RunStarts() {
    // Starts may create objects whose Starts then run in this same pass.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again on its next activation
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {

// How far ahead of its turn a walk fetches a component's first cache line, and calls ComingUp for the
// ones that asked (far, then near). A crowd has two or three entries per person in a walk.
constexpr size_t kPrefetchAhead = 12;
constexpr size_t kComingUpFar = 8;
constexpr size_t kComingUpNear = 4;
static_assert(kComingUpNear < kComingUpFar && kComingUpFar < kPrefetchAhead);

// Removes the entries `gone` names from a list kept in creation order, starting where the earliest of them
// would stand: the usual removal (a coin, a splash) is among the newest, so the long front of the list is
// left alone.
template <class T, class Key, class Less, class Gone>
void EraseFrom(std::vector<T>& list, Key earliest, Less less, Gone gone) {
    const auto from = std::lower_bound(list.begin(), list.end(), earliest, less);
    list.erase(std::remove_if(from, list.end(), gone), list.end());
}

}  // namespace

template <class F>
void Scene::ForEachRunnable(int stepIndex, unsigned char stepBit, F&& step) {
    // Components added during the walk wait for the next one (they are appended past `count`).
    // Components whose step is the base's are dropped from the list as the walk meets them; paused ones
    // keep their place unread.
    std::vector<StepEntry>& list = stepLists_[stepIndex];
    const size_t count = list.size();
    // Read through plain pointers, taken again after each step (a step may add components, which moves
    // both arrays).
    StepEntry* entries = list.data();
    const unsigned char* paused = paused_.data();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // A crowd's components lie all over the heap: ask for the ones a few steps ahead early.
        if (i + kPrefetchAhead < count) {
            const StepEntry& ahead = entries[i + kPrefetchAhead];
            if (!(paused[ahead.slot] & stepBit)) __builtin_prefetch(ahead.component);
        }
        if (i + kComingUpFar < count && entries[i + kComingUpFar].lookahead)
            entries[i + kComingUpFar].component->ComingUp(false);
        if (i + kComingUpNear < count && entries[i + kComingUpNear].lookahead)
            entries[i + kComingUpNear].component->ComingUp(true);
        const StepEntry entry = entries[i];
        if (paused[entry.slot] & stepBit) {
            entries[kept++] = entry;
            continue;
        }
        Component* c = entry.component;
        if (c->notOverridden_ & stepBit) continue;
        entries[kept++] = entry;
        if (!c->started_ || !c->enabled_ || !c->ownerLive_) continue;
        step(*c);
        entries = list.data();
        paused = paused_.data();
        if (c->notOverridden_ & stepBit) --kept;  // it ran the base step: leave it out from now on
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::RunFixedUpdate() {
    ForEachRunnable(0, Component::kFixedStep, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachRunnable(1, Component::kUpdateStep, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachRunnable(2, Component::kLateStep, [](Component& c) { c.LateUpdate(); });
}

void Scene::RequestDestroy(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    destroyQueue_.push_back(&object);
}

void Scene::RemoveDestroyed() {
    if (destroyQueue_.empty()) return;
    std::vector<SceneObject*> doomed;
    // OnDestroy may destroy more objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> roots;
        roots.swap(destroyQueue_);
        for (SceneObject* root : roots) {
            if (root->removing_) continue;
            // Children before parents.
            std::vector<SceneObject*> order;
            std::vector<SceneObject*> stack{root};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                order.push_back(o);
                for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
            }
            std::reverse(order.begin(), order.end());
            for (SceneObject* o : order) {
                if (o->removing_) continue;
                for (auto& c : o->components_) {
                    if (c->enabledState_) {
                        c->enabledState_ = false;
                        c->OnDisable();
                    }
                }
                for (auto& c : o->components_)
                    if (c->created_) c->OnDestroy();
                o->removing_ = true;
                doomed.push_back(o);
            }
            root->transform().DetachFromParent();
        }
    }

    // Drop the bookkeeping, then free the objects (their lifetime tokens expire with them). Every list
    // is in creation order, so each is only walked from its earliest doomed entry on.
    std::vector<const Component*> gone;
    uint64_t earliestComponent = UINT64_MAX;
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) {
            gone.push_back(c.get());
            earliestComponent = std::min(earliestComponent, c->order_);
        }
    std::sort(gone.begin(), gone.end());
    auto isGone = [&gone](const Component* c) { return std::binary_search(gone.begin(), gone.end(), c); };
    auto componentBefore = [](const Component* c, uint64_t order) { return c->order_ < order; };
    EraseFrom(components_, earliestComponent, componentBefore, isGone);
    for (auto& list : stepLists_)
        EraseFrom(
            list, earliestComponent,
            [](const StepEntry& e, uint64_t order) { return e.component->order_ < order; },
            [&isGone](const StepEntry& e) { return isGone(e.component); });
    std::erase_if(pendingStarts_, [&](Component* c) { return !c || isGone(c); });
    for (const Component* c : gone) {
        paused_[c->slot_] = 0;
        freeSlots_.push_back(c->slot_);
    }

    uint64_t earliestObject = UINT64_MAX;
    for (SceneObject* o : doomed) earliestObject = std::min(earliestObject, o->id());
    std::sort(doomed.begin(), doomed.end());
    EraseFrom(
        objects_, earliestObject,
        [](const std::unique_ptr<SceneObject>& o, uint64_t id) { return o->id() < id; },
        [&doomed](const std::unique_ptr<SceneObject>& o) {
            return std::binary_search(doomed.begin(), doomed.end(), o.get());
        });
}

void Scene::UnloadForSceneLoad(int newBuildIndex, std::string newName) {
    for (SceneObject* root : Roots())
        if (!root->keepOnSceneLoad()) Destroy(root);
    RemoveDestroyed();
    buildIndex_ = newBuildIndex;
    name_ = std::move(newName);
}

}  // namespace engine
