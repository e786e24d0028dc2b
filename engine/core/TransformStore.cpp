/*
 * Hands out raw, aligned room for transforms, taking freed places first and then the newest block,
 * while the deleter runs the destructor before giving the room back.
 */
#include "engine/core/TransformStore.h"

#include <new>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr std::align_val_t kAlignment{alignof(Transform)};
}  // namespace

// Frees whole blocks without running destructors, so the transforms in them must already be
// destroyed.
TransformStore::~TransformStore() {
    for (void* block : blocks_) ::operator delete(block, kAlignment);
}

void* TransformStore::Take() {
    if (free_) {
        FreePlace* place = free_;
        free_ = place->next;
        return place;
    }
    if (usedInLast_ == kPerBlock) {
        blocks_.push_back(::operator new(kPerBlock * sizeof(Transform), kAlignment));
        usedInLast_ = 0;
    }
    return static_cast<char*>(blocks_.back()) + usedInLast_++ * sizeof(Transform);
}

void TransformStore::Give(void* place) {
    // The link is written into the freed room itself, so the place freed last is reused first.
    free_ = ::new (place) FreePlace{free_};
}

void TransformStore::Deleter::operator()(Transform* transform) const {
    if (!store) {
        delete transform;
        return;
    }
    transform->~Transform();
    store->Give(transform);
}

}  // namespace engine
