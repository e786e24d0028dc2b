#pragma once
// Delayed calls of components, run in the frame's delayed-call phase when their game time is due,
// earliest first, ties in scheduling order. An entry is removed before its call runs, so a call may
// schedule itself again. Calls whose component's object has been destroyed are dropped.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class DelayedCalls {
public:
    void Schedule(Component& owner, const Component::CallKey& key, std::function<void()> call,
                  double dueTime);
    void Cancel(const Component& owner, const Component::CallKey& key);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner, const Component::CallKey& key) const;
    // Runs every call due at or before `now`, including calls scheduled by them for `now` or earlier.
    void RunDue(double now);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const Component* owner;
        Ref<Component> alive;
        Component::CallKey key;
        std::function<void()> call;
        double due;
        uint64_t order;
    };
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
