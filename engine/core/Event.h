#pragma once
// Multicast events: callbacks run in subscription order; raising an event without listeners does
// nothing. Listeners added while the event is being raised run from the next raise on.
#include <functional>
#include <utility>
#include <vector>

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
    std::vector<Listener> listeners_;
};

}  // namespace engine
