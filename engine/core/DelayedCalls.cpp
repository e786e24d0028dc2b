#include "engine/core/DelayedCalls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::Schedule(Component& owner, const Component::CallKey& key, std::function<void()> call,
                            double dueTime) {
    entries_.push_back({&owner, Ref<Component>(&owner), key, std::move(call), dueTime, nextOrder_++});
}

void DelayedCalls::Cancel(const Component& owner, const Component::CallKey& key) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.key == key; });
}

void DelayedCalls::CancelAll(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

bool DelayedCalls::Has(const Component& owner, const Component::CallKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == &owner && e.key == key && e.alive; });
}

void DelayedCalls::RunDue(double now) {
    // Calls of destroyed objects are dropped first; then the earliest due call runs, one at a time, so
    // that calls scheduled (or cancelled) by a call are seen at once.
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    for (;;) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > now) continue;
            if (next == entries_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == entries_.end()) return;
        Entry entry = std::move(*next);
        entries_.erase(next);
        if (entry.alive) entry.call();
    }
}

}  // namespace engine
