#pragma once
// Where a scene's plain transforms live: side by side in large blocks, in the order they are made,
// instead of one heap allocation each. A person of a crowd is built in one go, so its transforms (its
// root and its animated parts) lie next to each other and the next person's follow; the per-frame walks
// visit people in creation order, so they read this memory in order too. A freed place is taken again by
// the next transform made.
#include <cstddef>
#include <vector>

namespace engine {

class Transform;

class TransformStore {
public:
    TransformStore() = default;
    ~TransformStore();
    TransformStore(const TransformStore&) = delete;
    TransformStore& operator=(const TransformStore&) = delete;

    // Raw room for one Transform, aligned for it.
    void* Take();
    // Takes back the room of a Transform that has been destroyed.
    void Give(void* place);

    // Destroys a transform made in this store (or, without a store, on the heap) and frees its room.
    struct Deleter {
        TransformStore* store = nullptr;
        void operator()(Transform* transform) const;
    };

private:
    static constexpr std::size_t kPerBlock = 512;
    struct FreePlace {
        FreePlace* next;
    };
    std::vector<void*> blocks_;
    FreePlace* free_ = nullptr;
    std::size_t usedInLast_ = kPerBlock;  // places handed out of the newest block
};

}  // namespace engine
