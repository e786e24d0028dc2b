/*
 * Shares Bullet collision shapes between colliders of equal size. KeyOf rounds a scaled shape to
 * whole units, Acquire builds or reuses the shape for that key and counts a user, and Release
 * drops the shape with its last user. Each Acquire needs one Release with the same key.
 */
#include "engine/physics/ShapeCache.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {
constexpr float kUnit = 1e-4f;
constexpr int32_t kSmallest = 10;  // 1 mm: a zero scale still gives a valid shape

int32_t Quantize(float metres) {
    // Rounding lets nearly equal sizes share a shape: 0.50003 m and 0.5 m both give 5000.
    return std::max(kSmallest, static_cast<int32_t>(std::lround(metres / kUnit)));
}
float Metres(int32_t units) {
    return static_cast<float>(units) * kUnit;
}
}  // namespace

ShapeKey KeyOf(const ScaledShape& s) {
    switch (s.kind) {
        case ShapeKind::Box:
            return {0, Quantize(s.halfExtents.x), Quantize(s.halfExtents.y), Quantize(s.halfExtents.z)};
        case ShapeKind::Sphere:
            return {1, Quantize(s.radius), 0, 0};
        case ShapeKind::Capsule:
            // The half height may be 0, unlike the radius: the capsule is then just its two caps.
            return {2, Quantize(s.radius), std::max<int32_t>(0, std::lround(s.halfHeight / kUnit)), s.axis};
    }
    return {};
}

ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

btCollisionShape* ShapeCache::Acquire(const ShapeKey& key) {
    // Creates an empty entry for a new key, which the switch below fills.
    Entry& e = shapes_[key];
    if (!e.shape) {
        switch (key.kind) {
            case 0: {
                const btVector3 half(Metres(key.a), Metres(key.b), Metres(key.c));
                auto box = std::make_unique<btBoxShape>(half);
                // Bullet keeps the margin inside the box; small boxes need a smaller one.
                box->setMargin(std::min(0.04f, 0.25f * std::min({half.x(), half.y(), half.z()})));
                e.shape = std::move(box);
                break;
            }
            case 1:
                e.shape = std::make_unique<btSphereShape>(Metres(key.a));
                break;
            default: {
                const float r = Metres(key.a);
                // The key holds half the distance, so 5000 units become 1 m.
                const float h = 2.0f * static_cast<float>(key.b) * kUnit;  // between the cap centres
                if (key.c == 0)
                    e.shape = std::make_unique<btCapsuleShapeX>(r, h);
                else if (key.c == 2)
                    e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
                else
                    e.shape = std::make_unique<btCapsuleShape>(r, h);
                break;
            }
        }
    }
    ++e.users;
    return e.shape.get();
}

void ShapeCache::Release(const ShapeKey& key) {
    auto it = shapes_.find(key);
    if (it == shapes_.end()) return;
    // Erasing destroys the shape, so pointers from Acquire must be out of use by the last Release.
    if (--it->second.users <= 0) shapes_.erase(it);
}

}  // namespace engine::physics_detail
