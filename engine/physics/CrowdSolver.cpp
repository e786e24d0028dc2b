#include "engine/physics/CrowdSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {
namespace {

constexpr uint32_t kUnreached = std::numeric_limits<uint32_t>::max();  // no firm member in reach

// The bucket of a grid cell in a table of `mask + 1` buckets. A row's cells side by side have buckets
// side by side, so that a member's three neighbours in a row are one run of the sorted members (but for
// a row that wraps round the table's end).
uint32_t BucketOf(glm::ivec2 cell, uint32_t mask) {
    return (static_cast<uint32_t>(cell.y) * 19349663u + static_cast<uint32_t>(cell.x)) & mask;
}

// The nearest points of two upright segments (centre and half height each), as the vector from b's to
// a's. Their heights overlap: the line between them is level; otherwise it joins the two nearer ends.
// Inlined: the solver's loops call it for every pair.
[[gnu::always_inline]] inline glm::vec3 Between(const glm::vec3& centreA, float halfA,
                                                const glm::vec3& centreB, float halfB) {
    glm::vec3 d = centreA - centreB;
    const float gap = std::abs(d.y) - (halfA + halfB);
    d.y = gap > 0.0f ? std::copysign(gap, d.y) : 0.0f;
    return d;
}

// A direction for two members standing exactly on one spot: level, and different for each pair.
glm::vec3 Apart(uint32_t a) {
    const float angle = static_cast<float>(a) * 2.3999632f;  // the golden angle
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

}  // namespace

void CrowdSolver::Solve(std::vector<CrowdMember>& members, const CrowdSettings& settings,
                        WorkerPool* workers) {
    touches_.clear();
    pairs_.clear();
    if (members.size() < 2) return;
    // A packed crowd has about three neighbours each; room for more is made once, not in a later frame.
    if (pairs_.capacity() < members.size() * 8) pairs_.reserve(members.size() * 8);
    if (touches_.capacity() < members.size() * 8) touches_.reserve(members.size() * 8);
    float widest = 0.0f;
    for (const CrowdMember& m : members) widest = std::max(widest, m.radius);
    const float margin = std::max(0.0f, settings.touchMargin);
    const float cell = 2.0f * widest + margin;
    if (!(cell > 0.0f) || !std::isfinite(cell)) return;
    Sort(members, cell);
    FindPairs(members, margin, workers);
    Layer(members);

    const float recovery = std::clamp(settings.recovery, 0.0f, 1.0f);
    // Read once, not after every push (a push writes floats, which the compiler cannot tell apart).
    const float touchMargin = settings.touchMargin;
    CrowdMember* const shapes = members.data();
    const uint32_t* const layers = layer_.data();
    const Pair* const pairs = pairs_.data();
    const size_t count = pairs_.size();
    for (int pass = 0; pass < std::max(1, settings.passes); ++pass) {
        for (size_t k = 0; k < count; ++k) {
            const Pair p = pairs[k];
            CrowdMember& a = shapes[p.a];
            CrowdMember& b = shapes[p.b];
            const glm::vec3 d = Between(a.centre, a.halfHeight, b.centre, b.halfHeight);
            const float reach = a.radius + b.radius;
            // After the first pass only overlaps matter: most pairs in a pile only touch.
            if (pass > 0 && !(glm::dot(d, d) < reach * reach)) continue;
            const float distance = glm::length(d);
            const float separation = distance - reach;
            if (!(separation <= touchMargin)) continue;  // apart (or not a number)
            const glm::vec3 n = distance > 1e-6f ? d / distance : Apart(p.a);
            if (pass == 0) {
                const glm::vec3 onA = a.centre - n * a.radius;
                const glm::vec3 onB = a.centre - d + n * b.radius;
                touches_.push_back({p.a, p.b, (onA + onB) * 0.5f, n, separation});
            }
            if (!(separation < 0.0f) || (a.kinematic && b.kinematic)) continue;
            const uint32_t layerA = layers[p.a], layerB = layers[p.b];
            const float shareA = a.kinematic != b.kinematic ? (a.kinematic ? 0.0f : 1.0f)
                                 : layerA == layerB         ? 0.5f
                                 : layerA > layerB          ? 1.0f
                                                            : 0.0f;
            const glm::vec3 push = n * (-separation * recovery);
            a.centre += push * shareA;
            b.centre -= push * (1.0f - shareA);
        }
    }
}

// Counting sort of the members by the bucket of their grid cell, into slots_.
void CrowdSolver::Sort(const std::vector<CrowdMember>& members, float cell) {
    const size_t n = members.size();
    size_t buckets = 16;
    while (buckets < 2 * n) buckets *= 2;
    const uint32_t mask = static_cast<uint32_t>(buckets - 1);
    cellOf_.resize(n);
    slots_.resize(n);
    bucketStart_.assign(buckets + 1, 0);
    const float inverse = 1.0f / cell;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& c = members[i].centre;
        // A member far outside any course (or not a number) shares one far cell; it still collides there.
        const float x = std::clamp(c.x * inverse, -1e6f, 1e6f);
        const float z = std::clamp(c.z * inverse, -1e6f, 1e6f);
        cellOf_[i] = std::isfinite(x) && std::isfinite(z)
                         ? glm::ivec2(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)))
                         : glm::ivec2(1 << 30);
        ++bucketStart_[BucketOf(cellOf_[i], mask) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    // Fill from the back so each bucket keeps the members in index order.
    for (size_t i = n; i-- > 0;) {
        const uint32_t b = BucketOf(cellOf_[i], mask);
        const CrowdMember& m = members[i];
        slots_[--bucketStart_[b + 1]] = {cellOf_[i], static_cast<uint32_t>(i), m.radius, m.centre,
                                         m.halfHeight};
    }
    // bucketStart_[b + 1] now holds the start of bucket b; shift back so bucket b spans [start b, start b+1).
    for (size_t b = 0; b < buckets; ++b) bucketStart_[b] = bucketStart_[b + 1];
    bucketStart_[buckets] = static_cast<uint32_t>(n);
}

// Every pair in the same or a neighbouring cell whose shapes come within the touching margin, each once,
// in the order of the lower member index. On the workers, each range of members lists the pairs of its
// members, and the lists are joined in the ranges' order: the same list as one thread makes.
void CrowdSolver::FindPairs(const std::vector<CrowdMember>& members, float margin, WorkerPool* workers) {
    const size_t n = members.size();
    const int parts = CrowdParts(n, workers);
    if (parts <= 1) {
        FindPairs(members, margin, 0, n, pairs_);
        return;
    }
    if (partPairs_.size() < static_cast<size_t>(parts)) partPairs_.resize(static_cast<size_t>(parts));
    ForRanges(workers, parts, n, [&](int part, size_t begin, size_t end) {
        std::vector<Pair>& out = partPairs_[static_cast<size_t>(part)];
        out.clear();
        if (out.capacity() < (end - begin) * 8) out.reserve((end - begin) * 8);
        FindPairs(members, margin, begin, end, out);
    });
    for (int part = 0; part < parts; ++part) {
        const std::vector<Pair>& found = partPairs_[static_cast<size_t>(part)];
        pairs_.insert(pairs_.end(), found.begin(), found.end());
    }
}

void CrowdSolver::FindPairs(const std::vector<CrowdMember>& members, float margin, size_t begin, size_t end,
                            std::vector<Pair>& out) const {
    const uint32_t mask = static_cast<uint32_t>(bucketStart_.size() - 2);
    const uint32_t* const starts = bucketStart_.data();
    const Slot* const slots = slots_.data();
    const auto last = static_cast<uint32_t>(end);
    for (auto i = static_cast<uint32_t>(begin); i < last; ++i) {
        const glm::vec3 centre = members[i].centre;
        const float radius = members[i].radius, half = members[i].halfHeight;
        const glm::ivec2 home = cellOf_[i];
        for (int dz = -1; dz <= 1; ++dz) {
            // The members of the row's three cells around home, in the order of the cells, then of index:
            // one run of slots, or three where the row wraps round the table's end.
            const int row = home.y + dz;
            const uint32_t first = BucketOf({home.x - 1, row}, mask);
            uint32_t from[3], to[3];
            int runs = 1;
            if (first + 2 <= mask) {
                from[0] = starts[first];
                to[0] = starts[first + 3];
            } else {
                runs = 3;
                for (uint32_t dx = 0; dx < 3; ++dx) {
                    const uint32_t bucket = (first + dx) & mask;
                    from[dx] = starts[bucket];
                    to[dx] = starts[bucket + 1];
                }
            }
            for (int run = 0; run < runs; ++run)
                for (uint32_t k = from[run]; k < to[run]; ++k) {
                    const Slot& other = slots[k];
                    // Each pair once, from its lower member; a slot of another row or a column further
                    // than one from home's is another cell in the same bucket.
                    const bool near =
                        (other.index > i) & (other.cell.y == row) &
                        (static_cast<uint32_t>(other.cell.x) - static_cast<uint32_t>(home.x) + 1u <= 2u);
                    if (!near) continue;
                    const glm::vec3 d = Between(centre, half, other.centre, other.halfHeight);
                    const float limit = radius + other.radius + margin;
                    if (glm::dot(d, d) <= limit * limit) out.push_back({i, other.index});
                }
        }
    }
}

// Layers through the pile from the members standing firm against the course (breadth first over the
// pairs), then the pairs sorted by the firmer of their two layers, each layer keeping its pairs' order.
void CrowdSolver::Layer(const std::vector<CrowdMember>& members) {
    const size_t n = members.size();
    layer_.assign(n, kUnreached);
    if (queue_.capacity() < n) queue_.reserve(n);
    queue_.clear();
    for (uint32_t i = 0; i < n; ++i)
        if (!members[i].movable) {
            layer_[i] = 0;
            queue_.push_back(i);
        }
    if (queue_.empty()) return;  // nobody stands firm: one layer, pairs in their own order

    // Each member's partners, by a counting sort of the pairs' ends.
    linkStart_.assign(n + 1, 0);
    for (const Pair& p : pairs_) ++linkStart_[p.a + 1], ++linkStart_[p.b + 1];
    for (size_t i = 0; i < n; ++i) linkStart_[i + 1] += linkStart_[i];
    if (links_.capacity() < 2 * pairs_.size()) links_.reserve(2 * pairs_.capacity());
    links_.resize(2 * pairs_.size());
    for (const Pair& p : pairs_) {
        links_[--linkStart_[p.a + 1]] = p.b;
        links_[--linkStart_[p.b + 1]] = p.a;
    }
    for (size_t i = 0; i < n; ++i) linkStart_[i] = linkStart_[i + 1];
    linkStart_[n] = static_cast<uint32_t>(links_.size());

    for (size_t q = 0; q < queue_.size(); ++q) {
        const uint32_t i = queue_[q];
        for (uint32_t k = linkStart_[i]; k < linkStart_[i + 1]; ++k)
            if (const uint32_t j = links_[k]; layer_[j] == kUnreached) {
                layer_[j] = layer_[i] + 1;
                queue_.push_back(j);
            }
    }

    // Pairs out of reach of every firm member go last.
    const uint32_t last = layer_[queue_.back()] + 1;
    auto bucketOf = [&](const Pair& p) { return std::min({layer_[p.a], layer_[p.b], last}); };
    if (layerStart_.capacity() < n + 2) layerStart_.reserve(n + 2);
    layerStart_.assign(last + 2, 0);
    for (const Pair& p : pairs_) ++layerStart_[bucketOf(p) + 1];
    for (uint32_t b = 0; b <= last; ++b) layerStart_[b + 1] += layerStart_[b];
    if (layered_.capacity() < pairs_.size()) layered_.reserve(pairs_.capacity());
    layered_.resize(pairs_.size());
    for (const Pair& p : pairs_) layered_[layerStart_[bucketOf(p)]++] = p;
    pairs_.swap(layered_);
}

}  // namespace engine::physics_detail
