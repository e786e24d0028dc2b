#pragma once
// The registration base of the game's managers: each manager class derives from Singleleton over
// itself (CRTP), so every manager class has its own `_instance`.
//
// The creation step registers the first object of the class; a later one destroys its own scene
// object (and is disabled at once, so none of its other steps run before the engine removes it). The
// destruction step deregisters the registered one. `Instance` never searches for or creates a manager.
//
// Derived managers that add to the creation step call the base step first and return when it did not
// register them:
//
//     void CameraManager::Create() {
//         Singleleton::Create();
//         if (!IsRegistered()) return;   // a duplicate: its object is going away
//         ...
//     }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

template <class T>
class Singleleton : public engine::Component {
public:
    // The registered manager, or nullptr before its creation step and after its destruction.
    static T* Instance() { return _instance.get(); }
    // True while the registered manager is a live (not destroyed) object.
    static bool IsInitialized() { return static_cast<bool>(_instance); }

    void Create() override {
        if (_instance) {
            // Only the first manager of a class stays; this one goes with its whole object.
            SetEnabled(false);
            engine::Destroy(&gameObject());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (_instance == static_cast<T*>(this)) _instance.reset();
    }

protected:
    // Whether this object is the registered manager of its class.
    bool IsRegistered() const { return _instance == static_cast<const T*>(this); }

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace game
