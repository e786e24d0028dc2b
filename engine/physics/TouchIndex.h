#pragma once
// Private to engine/physics: what a collider is in touch with after the last step, in the contact
// report's sense (the pairs it keeps in touch: crowd pairs within the crowd's margin, Bullet's pairs with
// contact points). Crowd members' touches are indexed by member on the first question after a step, so a
// step nobody asks about costs nothing; the lists are kept from step to step and take no new memory once
// they have grown.
#include <cstdint>
#include <vector>

#include "engine/physics/ContactReport.h"
#include "engine/physics/CrowdStore.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

class TouchIndex {
public:
    // A step listed new touches: the index is built again at the next question.
    void Stale() { built_ = false; }

    // What the step left: its crowd touches, the crowd's members, the report, Bullet's manifolds.
    struct Step {
        const std::vector<CrowdContact>& crowd;
        const std::vector<CrowdState>& members;
        const ContactReport& report;
        btCollisionDispatcher& dispatcher;
        ContactReport::Resolve resolve;
    };
    // Appends to `out` the colliders `c` is in touch with, each once: a crowd member's in the order of
    // the step's touches, anybody else's in join order.
    void Find(const ColliderProxy& c, const Step& step, std::vector<Collider*>& out);

private:
    struct Entry {
        ColliderProxy* other;
        uint64_t key;  // the pair's key when it was listed: the other side has not left since if it matches
    };
    void Build(const Step& step);
    bool Listed(const ColliderProxy& c) const;
    void FindMember(const ColliderProxy& c, std::vector<Collider*>& out) const;
    void FindOther(const ColliderProxy& c, const Step& step, std::vector<Collider*>& out);

    bool built_ = false;
    std::vector<uint32_t> first_;        // per member: where its entries start; one more at the end
    std::vector<Entry> entries_;         // by member
    std::vector<ColliderProxy*> owner_;  // per member: whose entries they are (the store's order)
    struct Listing {
        uint32_t touch;  // index in the step's crowd touches
        int32_t a, b;    // the two members (b: -1 for the course)
    };
    std::vector<Listing> inTouch_;       // the step's crowd touches the report has in touch
    std::vector<ColliderProxy*> found_;  // a question about a collider outside the crowd
};

}  // namespace engine::physics_detail
