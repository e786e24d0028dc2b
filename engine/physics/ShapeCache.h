#pragma once
// Bullet shapes shared by every collider of the same kind and size (a crowd of equal people uses one
// capsule). Reference counted; a shape is freed when its last user lets go.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/physics/Collider.h"

class btCollisionShape;

namespace engine::physics_detail {

struct ShapeKey {
    int kind = 0;
    int32_t a = 0, b = 0, c = 0;  // sizes in units of 1e-4 m
    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.kind) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint32_t>(k.a) + 0x9E3779B9u + (h << 6) + (h >> 2);
        h ^= static_cast<uint32_t>(k.b) + 0x9E3779B9u + (h << 6) + (h >> 2);
        h ^= static_cast<uint32_t>(k.c) + 0x9E3779B9u + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// The key of a scaled shape (offset ignored: shapes are centred, the offset goes into the transform).
ShapeKey KeyOf(const ScaledShape& shape);

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    btCollisionShape* Acquire(const ShapeKey& key);
    void Release(const ShapeKey& key);
    size_t size() const { return shapes_.size(); }

private:
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    std::unordered_map<ShapeKey, Entry, ShapeKeyHash> shapes_;
};

}  // namespace engine::physics_detail
