#pragma once
// Private to engine/physics: contacts among the members of a crowd, kept off Bullet's solver.
//
// A member is an upright capsule (a dynamic body with its rotation frozen and one capsule collider along
// its y axis: a person). Every step the solver sorts the members into a uniform grid over x and z whose
// cells are as wide as the widest member plus the touching margin, finds the pairs in neighbouring cells
// that touch, and pushes each overlapping pair apart along the line between the nearest points of their
// two segments (position-based separation; velocities are left alone). It lists the pairs in touch
// before separation, with a contact point and normal, for the contact report.
//
// A pile must not squeeze: people walking into its back every step would otherwise press it together
// a little more each step, until each one overlaps dozens of others. So the members standing firm
// against the course are layer 0, the members touching them layer 1, and so on through the pile; pairs
// are separated from the firmest layer outwards, and of a pair in two layers the one further out moves
// by the whole overlap (half each within one layer, or in a crowd touching no course). The pile then
// pushes back on its walkers in one pass, however deep it is.
//
// Cost per step is linear in the members and their touching neighbours; no heap allocation once the
// buffers have grown to the crowd's size. Given worker threads, a big crowd's search for pairs runs on
// them, each on a range of members, the ranges' pairs joined in member order: the pairs, and so the
// whole step, are the same bit for bit whatever the number of threads. Separation stays on one thread
// (each push moves members the next pair reads).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorkerPool.h"

namespace engine::physics_detail {

// A crowd smaller than this is stepped on one thread: waking the workers would cost more than they save.
inline constexpr size_t kCrowdThreadsFrom = 512;

// How many ranges a pass over `members` is split into: 1 (the calling thread alone) for a small crowd or
// without workers; else a few per thread, so that a thread the machine holds up does not hold up the rest.
inline int CrowdParts(size_t members, const WorkerPool* workers) {
    if (!workers || workers->threads() < 2 || members < kCrowdThreadsFrom) return 1;
    constexpr size_t kLeast = 128;  // members in a range, at least
    const size_t parts = std::min(static_cast<size_t>(workers->threads()) * 4, members / kLeast);
    return static_cast<int>(std::max<size_t>(1, parts));
}

// Calls f(part, begin, end) for `parts` consecutive ranges covering [0, n), on the workers when there are
// several parts (at the same time, in any order), else here.
template <class F>
void ForRanges(WorkerPool* workers, int parts, size_t n, F&& f) {
    if (parts <= 1 || !workers) {
        f(0, size_t{0}, n);
        return;
    }
    const size_t count = static_cast<size_t>(parts);
    auto part = [&](int p) {
        const size_t i = static_cast<size_t>(p);
        f(p, n * i / count, n * (i + 1) / count);
    };
    workers->Run(parts, part);
}

struct CrowdMember {
    glm::vec3 centre{0.0f};  // the capsule's centre in world space
    float radius = 0.0f;
    float halfHeight = 0.0f;  // half the distance between the two cap centres
    // False for a member the course is pushing this step: it stands firm (layer 0) and the other member of
    // an overlapping pair moves by the whole overlap, so a crowd piles against a wall instead of into it.
    bool movable = true;
    // True for a member that game code moves (a kinematic body): nothing moves it, not even another firm
    // member; the other member of an overlapping pair moves by the whole overlap.
    bool kinematic = false;
};

struct CrowdTouch {
    uint32_t a = 0, b = 0;    // member indices, a < b
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from b towards a
    float separation = 0.0f;  // negative while the two overlap
};

struct CrowdSettings {
    // Metres: a pair that began touching stays in touch while its surfaces are no further apart than this.
    // A pile jostles by a few centimetres every step; a pair that came that far apart has not separated.
    float touchMargin = 0.02f;
    float recovery = 1.0f;  // share of an overlap removed per pass
    int passes = 4;
};

class CrowdSolver {
public:
    // Separates the members in place and fills touches() with the pairs within the touching margin. With
    // `workers`, a big crowd's pairs are found on them (the same pairs in the same order).
    void Solve(std::vector<CrowdMember>& members, const CrowdSettings& settings = {},
               WorkerPool* workers = nullptr);
    const std::vector<CrowdTouch>& touches() const { return touches_; }

private:
    struct Pair {
        uint32_t a, b;
    };
    void Sort(const std::vector<CrowdMember>& members, float cell);
    void FindPairs(const std::vector<CrowdMember>& members, float margin, WorkerPool* workers);
    void FindPairs(const std::vector<CrowdMember>& members, float margin, size_t begin, size_t end,
                   std::vector<Pair>& out) const;
    void Layer(const std::vector<CrowdMember>& members);

    // A member as the search for pairs reads it: the members sorted by bucket, with what the search
    // needs of each, so that it streams through neighbouring cells instead of jumping to every member.
    struct Slot {
        glm::ivec2 cell;
        uint32_t index;
        float radius;
        glm::vec3 centre;
        float halfHeight;
    };

    std::vector<glm::ivec2> cellOf_;            // per member
    std::vector<uint32_t> bucketStart_;         // per hash bucket, into slots_ (one extra at the end)
    std::vector<Slot> slots_;                   // the members sorted by bucket, in index order within one
    std::vector<Pair> pairs_;                   // candidates within reach, firmest layer first once layered
    std::vector<std::vector<Pair>> partPairs_;  // per range of members, when found on the workers
    std::vector<uint32_t> layer_;               // per member: touches away from the nearest firm member
    std::vector<uint32_t> linkStart_;           // per member, into links_ (one extra at the end)
    std::vector<uint32_t> links_;               // each member's pair partners
    std::vector<uint32_t> queue_;               // members in layer order
    std::vector<uint32_t> layerStart_;          // per layer, into layered_ (one extra at the end)
    std::vector<Pair> layered_;                 // scratch for sorting pairs by layer
    std::vector<CrowdTouch> touches_;
};

}  // namespace engine::physics_detail
