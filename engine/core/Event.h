#pragma once
// Multicast events: callbacks run in subscription order; raising an event without listeners does
// nothing. Listeners added while the event is being raised run from the next raise on.
#include <deque>
#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }

    void Invoke(Args... args) const {
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) listeners_[i](args...);
    }

    size_t ListenerCount() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

private:
    std::deque<Listener> listeners_;  // a deque keeps a running listener in place when another is added
};

}  // namespace engine
