#pragma once
// A particle effect: Play() emits a burst of coloured camera-facing billboards from the object's
// position (and, with a rate, keeps emitting for `duration` seconds, or until Stop() when looping).
// Each particle flies out in a random direction of a cone around the object's up axis with a random
// speed, falls with gravity, shrinks and fades over its lifetime. Particles live in world space, so
// moving or deactivating the emitter does not drag them; a deactivated effect simply is not drawn.
// Sizes and speeds follow the object's scale (a splash at scale 2 is twice as big).
//
// Every random draw comes from the effect's own stream, seeded at the first Play() from `seed` and
// the object's creation number, so effects never disturb the game's random source and a run is reproducible.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

template <class T>
class FieldList;
class Sprite;

class ParticleSystem : public Component, public RegistrySlot {
public:
    int burstCount = 16;        // particles emitted by Play()
    float rateOverTime = 0.0f;  // particles per second while playing, after the burst
    float duration = 1.0f;      // seconds of emission at the rate
    bool loop = false;          // keep emitting at the rate until Stop()
    bool playOnAwake = false;   // Play() on every activation
    float lifetime = 0.8f;      // seconds, +-lifetimeRandom
    float lifetimeRandom = 0.2f;
    float speed = 4.0f;  // metres per second, +-speedRandom
    float speedRandom = 1.5f;
    float spreadAngle = 60.0f;  // degrees from the up axis; 180 = every direction
    float gravity = 9.8f;       // metres per second squared, downwards
    float startSize = 0.25f;    // metres
    float endSize = 0.05f;
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};  // each particle takes one at random
    float endAlpha = 0.0f;                           // alpha multiplier at the end of a particle's life
    const Sprite* sprite = nullptr;                  // none: a soft dot
    std::uint32_t seed = 1;
    int maxParticles = 512;

    static void DeclareFields(FieldList<ParticleSystem>& f);

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // True from Play() until `duration` has passed and the last particle is gone (or Stop()).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || emitTime_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the particles by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    struct Live {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float age;
        float lifetime;
        float size;
        float spin;
    };
    const std::vector<Live>& particles() const { return particles_; }
    // Current size and colour of a particle, as drawn.
    float SizeOf(const Live& p) const;
    glm::vec4 ColorOf(const Live& p) const;

    void Create() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    float Next01();

    std::vector<Live> particles_;
    std::uint64_t rng_ = 0;
    float emitTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool seeded_ = false;
};

}  // namespace engine
