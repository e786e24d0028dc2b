#include "engine/physics/TouchIndex.h"

#include <algorithm>

#include "engine/physics/BulletBridge.h"

namespace engine::physics_detail {
namespace {

// The crowd store index of a member's collider, or -1.
int32_t MemberOf(const ColliderProxy& c) {
    return c.body && c.body->crowd ? c.body->member : -1;
}

// The pair still joins the two colliders it joined when it was listed (neither left the world since).
bool Same(const ColliderProxy* a, const ColliderProxy* b, uint64_t key) {
    return a->collider && b->collider && PairKey(a->id, b->id) == key;
}

}  // namespace

void TouchIndex::Find(const ColliderProxy& c, const Step& step, std::vector<Collider*>& out) {
    if (!c.collider) return;
    if (MemberOf(c) < 0) {
        FindOther(c, step, out);
        return;
    }
    // A member that joined, or moved to another place in the store, since the index was built.
    if (!built_ || !Listed(c)) Build(step);
    if (Listed(c)) FindMember(c, out);
}

bool TouchIndex::Listed(const ColliderProxy& c) const {
    const int32_t member = MemberOf(c);
    return member >= 0 && static_cast<size_t>(member) < owner_.size() && owner_[member] == &c;
}

// A counting sort of the step's touches by member: each touch the report has in touch goes to both sides
// (a course collider's side is not indexed: it is asked about by FindOther).
void TouchIndex::Build(const Step& step) {
    built_ = true;
    const size_t members = step.members.size();
    owner_.resize(members);
    for (size_t m = 0; m < members; ++m) owner_[m] = step.members[m].collider;
    first_.assign(members + 1, 0);
    inTouch_.clear();
    for (uint32_t i = 0; i < step.crowd.size(); ++i) {
        const CrowdContact& t = step.crowd[i];
        if (!Same(t.a, t.b, t.key) || !Listed(*t.a) || !step.report.CrowdInTouch(t.key)) continue;
        const Listing l{i, MemberOf(*t.a), Listed(*t.b) ? MemberOf(*t.b) : -1};
        inTouch_.push_back(l);
        ++first_[l.a + 1];
        if (l.b >= 0) ++first_[l.b + 1];
    }
    for (size_t m = 0; m < members; ++m) first_[m + 1] += first_[m];
    entries_.resize(first_[members]);
    // Each member's entries are filled from its start, which moves along to the next member's start; the
    // starts are moved back by one member afterwards.
    for (const Listing& l : inTouch_) {
        const CrowdContact& t = step.crowd[l.touch];
        entries_[first_[l.a]++] = {t.b, t.key};
        if (l.b >= 0) entries_[first_[l.b]++] = {t.a, t.key};
    }
    for (size_t m = members; m > 0; --m) first_[m] = first_[m - 1];
    first_[0] = 0;
}

void TouchIndex::FindMember(const ColliderProxy& c, std::vector<Collider*>& out) const {
    const int32_t member = MemberOf(c);
    const size_t start = out.size();
    for (uint32_t e = first_[member]; e < first_[member + 1]; ++e) {
        const Entry& entry = entries_[e];
        if (!Same(&c, entry.other, entry.key)) continue;
        Collider* other = entry.other->collider;
        if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), other) == out.end())
            out.push_back(other);
    }
}

// Outside the crowd: the crowd members touching it, from the step's list, and Bullet's pairs, from its
// manifolds (a compound body's children by their points).
void TouchIndex::FindOther(const ColliderProxy& c, const Step& step, std::vector<Collider*>& out) {
    found_.clear();
    for (const CrowdContact& t : step.crowd)
        if (t.b == &c && Same(t.a, t.b, t.key) && step.report.CrowdInTouch(t.key)) found_.push_back(t.a);
    auto consider = [&](ColliderProxy* p0, ColliderProxy* p1) {
        if (!p0 || !p1 || (p0 != &c && p1 != &c)) return;
        ColliderProxy* other = p0 == &c ? p1 : p0;
        if (other != &c && other->collider && step.report.BulletInTouch(PairKey(c.id, other->id)))
            found_.push_back(other);
    };
    for (int i = 0; i < step.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *step.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        if (o0->getUserIndex2() > 0 && o1->getUserIndex2() > 0) {
            if (m.getNumContacts() > 0) consider(step.resolve(o0, -1), step.resolve(o1, -1));
            continue;
        }
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            consider(step.resolve(o0, pt.m_index0), step.resolve(o1, pt.m_index1));
        }
    }
    std::sort(found_.begin(), found_.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (ColliderProxy* p : found_) out.push_back(p->collider);
}

}  // namespace engine::physics_detail
