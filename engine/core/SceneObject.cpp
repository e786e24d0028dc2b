#include "engine/core/SceneObject.h"

#include <new>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool rectTransform)
    : scene_(&scene), name_(std::move(name)) {
    if (rectTransform)
        transform_.reset(new RectTransform(*this));
    else
        transform_ = std::unique_ptr<Transform, TransformStore::Deleter>(
            ::new (scene.transformStore().Take()) Transform(*this),
            TransformStore::Deleter{&scene.transformStore()});
    id_ = scene.NextObjectId();
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateHierarchyState();
}

void SceneObject::OnParentChanged() {
    UpdateHierarchyState();
}

void SceneObject::CollectHierarchyChanges(std::vector<SceneObject*>& changed) {
    const Transform* parent = transform_->parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;  // nothing below can change either
    activeInHierarchy_ = now;
    ShareLiveness();
    changed.push_back(this);
    for (Transform* child : transform_->children()) child->gameObject().CollectHierarchyChanges(changed);
}

void SceneObject::SetStepsSuspended(bool suspended) {
    stepsSuspended_ = suspended;
    ShareLiveness();
}

void SceneObject::ShareLiveness() {
    const bool live = activeInHierarchy_ && !stepsSuspended_;
    for (const auto& c : components_) c->ownerLive_ = live;
}

void SceneObject::MarkDeaf(const Component& component, bool trigger) {
    for (size_t i = 0; i < components_.size() && i < 64; ++i)
        if (components_[i].get() == &component) (trigger ? deafToTriggers_ : deafToCollisions_) |= 1ull << i;
}

void SceneObject::UpdateHierarchyState() {
    // First settle every flag of the subtree, then run the steps parents first, so that a step sees a
    // consistent hierarchy. A step that changes the hierarchy again runs its own walk; the check below
    // skips objects whose state that walk has already flipped back.
    std::vector<SceneObject*> changed;
    CollectHierarchyChanges(changed);
    const Lifetime guard = life_;
    for (SceneObject* object : changed) {
        if (object->activeInHierarchy_)
            object->ActivateComponents();
        else
            object->DeactivateComponents();
    }
}

void SceneObject::ActivateComponent(Component& c) {
    if (stepsSuspended_ || !activeInHierarchy_ || destroyRequested_) return;
    if (!c.created_) {
        c.created_ = true;
        c.Create();
        if (!activeInHierarchy_ || destroyRequested_) return;
    }
    if (c.enabled_ && !c.enabledState_) {
        c.enabledState_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_ && activeInHierarchy_) scene_->QueueStart(c);
}

void SceneObject::ActivateComponents() {
    // Index loop: a step may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        ActivateComponent(*components_[i]);
    }
}

void SceneObject::DeactivateComponents() {
    if (stepsSuspended_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_) return;
        Component& c = *components_[i];
        if (c.enabledState_) {
            c.enabledState_ = false;
            c.OnDisable();
        }
    }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->transform_ = transform_.get();
    raw->scene_ = scene_;
    raw->ownerLive_ = activeInHierarchy_ && !stepsSuspended_;
    components_.push_back(std::move(component));
    lookups_ = {};  // a remembered "none" may be this one now
    scene_->RegisterComponent(*raw);
    ActivateComponent(*raw);
    return raw;
}

void SceneObject::SetKeepOnSceneLoad(bool keep) {
    // Only roots are kept on their own; a kept child is kept with its root.
    if (keep && transform_->parent()) transform_->SetParent(nullptr, true);
    keepOnSceneLoad_ = keep;
}

void Destroy(SceneObject* object) {
    if (!object || object->destroyRequested()) return;
    object->scene().RequestDestroy(*object);
}

void Destroy(const Ref<SceneObject>& object) {
    Destroy(object.get());
}

}  // namespace engine
