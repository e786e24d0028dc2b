#pragma once
// Weak references to scene objects and components.
//
// Every scene object carries a lifetime token; a component shares its object's token. A Ref keeps a
// weak pointer to that token, so it answers "gone" once the object has been destroyed (removed at the
// end of the frame in which Destroy was called) instead of pointing at freed memory. This is the
// engine's liveness test: keep a Ref, not a raw pointer, to anything that may be destroyed.
#include <cstddef>
#include <memory>

namespace engine {

using Lifetime = std::shared_ptr<const void>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->lifetime();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity comparison; two refs to the same destroyed object still compare equal.
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return ptr_ == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// True while `object` is set and has not been destroyed.
template <class T>
bool IsAlive(const Ref<T>& object) {
    return static_cast<bool>(object);
}

}  // namespace engine
