#pragma once
// The visual components that are active and enabled right now, kept by the components themselves
// (they join on OnEnable and leave on OnDisable), so the render service and Camera::main() never
// search the scene. Each list is in an order fixed by the sequence of activations (a removal moves
// the last entry into the gap), so runs are reproducible.
#include <cstdint>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Engine;
class MeshRenderer;
class Camera;
class VirtualCamera;
class ParticleSystem;
class TextMesh;
class BlobShadowRenderer;
class SpriteRenderer;

// Where a component sits in its registry list (-1: not listed).
class RegistrySlot {
public:
    int registrySlot_ = -1;
};

class RenderRegistry : public Service {
public:
    // The registry of `engine`, added on first use.
    static RenderRegistry& Of(Engine& engine);

    // T derives from RegistrySlot, which remembers where it is, so joining and leaving cost O(1).
    template <class T>
    struct List {
        std::vector<T*> items;
        void Add(T* item) {
            if (item->registrySlot_ >= 0) return;
            item->registrySlot_ = static_cast<int>(items.size());
            items.push_back(item);
        }
        void Remove(T* item) {
            const int slot = item->registrySlot_;
            if (slot < 0 || slot >= static_cast<int>(items.size()) || items[slot] != item) return;
            items[slot] = items.back();
            items[slot]->registrySlot_ = slot;
            items.pop_back();
            item->registrySlot_ = -1;
        }
    };

    List<MeshRenderer> renderers;
    List<Camera> cameras;
    List<VirtualCamera> virtualCameras;
    List<ParticleSystem> particles;
    List<TextMesh> labels;
    List<BlobShadowRenderer> shadows;
    List<SpriteRenderer> sprites;

    // Increases with every virtual camera activation: the most recently activated one wins ties.
    std::uint64_t NextActivation() { return ++activations_; }

private:
    std::uint64_t activations_ = 0;
};

}  // namespace engine
