#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

void ParticleSystem::DeclareFields(FieldList<ParticleSystem>& f) {
    f.Field("burstCount", &ParticleSystem::burstCount);
    f.Field("rateOverTime", &ParticleSystem::rateOverTime);
    f.Field("duration", &ParticleSystem::duration);
    f.Field("loop", &ParticleSystem::loop);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("lifetime", &ParticleSystem::lifetime, AtLeast(0).AtMost(3600));
    f.Field("lifetimeRandom", &ParticleSystem::lifetimeRandom);
    f.Field("speed", &ParticleSystem::speed);
    f.Field("speedRandom", &ParticleSystem::speedRandom);
    f.Field("spreadAngle", &ParticleSystem::spreadAngle);
    f.Field("gravity", &ParticleSystem::gravity);
    f.Field("startSize", &ParticleSystem::startSize);
    f.Field("endSize", &ParticleSystem::endSize);
    f.Field("colors", &ParticleSystem::colors, Between(0, 1));
    f.Field("endAlpha", &ParticleSystem::endAlpha);
    f.Field("sprite", &ParticleSystem::sprite);
    f.Field("seed", &ParticleSystem::seed, Between(0, 4294967295.0));
    f.Field("maxParticles", &ParticleSystem::maxParticles);
}

float ParticleSystem::Next01() {
    // splitmix64: small, fast and good enough for sparks.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Create() {
    // Room for what a Play keeps alive, its burst and what the rate adds over a particle's longest life,
    // twice over for a Play that comes before the last one's particles are gone; beyond that the list
    // grows, up to maxParticles. (Room for maxParticles in every effect made a crowd's two effects a
    // person take 57 KB, and spread the people's objects over hundreds of megabytes.)
    const double longestLife = std::max(0.05, static_cast<double>(lifetime) + std::abs(lifetimeRandom));
    const double fromRate = rateOverTime > 0.0f ? std::ceil(rateOverTime * longestLife) : 0.0;
    const double onePlay = std::max(burstCount, 0) + fromRate + 1.0;
    particles_.reserve(
        static_cast<size_t>(std::clamp(2.0 * onePlay, 0.0, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Of(scene().engine()).particles.Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Of(scene().engine()).particles.Remove(this);
}

void ParticleSystem::Play() {
    if (!seeded_) {
        // Seeded at the first Play, so a seed set by code after creation counts too.
        rng_ = (static_cast<std::uint64_t>(seed) << 32) ^ gameObject().id();
        seeded_ = true;
    }
    playing_ = true;
    emitTime_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(burstCount);
    SetUpdatePaused(false);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || maxParticles <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        // A direction in the cone around up: uniform over the cap's area.
        const float cosMax = std::cos(spread);
        const float cosTheta = 1.0f - Next01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Next01() * glm::two_pi<float>();
        const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        const float v = std::max(0.0f, speed + (Next01() * 2.0f - 1.0f) * speedRandom) * s;
        Live p;
        p.position = origin;
        p.velocity = rotation * local * v;
        p.color = colors.empty()
                      ? glm::vec4(1.0f)
                      : colors[std::min(static_cast<size_t>(Next01() * colors.size()), colors.size() - 1)];
        p.age = 0.0f;
        p.lifetime = std::max(0.05f, lifetime + (Next01() * 2.0f - 1.0f) * lifetimeRandom);
        p.size = s;
        p.spin = (Next01() * 2.0f - 1.0f) * 180.0f;
        if (static_cast<int>(particles_.size()) >= maxParticles) {
            // Full: the oldest particle makes room (kept order: index 0 is the oldest).
            particles_.erase(particles_.begin());
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Live& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && rateOverTime > 0.0f && (loop || emitTime_ < duration)) {
        emitCarry_ += rateOverTime * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    emitTime_ += dt;
    if (playing_ && !loop && emitTime_ >= duration && particles_.empty()) playing_ = false;
    // Nothing left to move or emit until the next Play(), which resets the emission clock: the walk
    // passes this effect over meanwhile (people carry two effects each, idle nearly all the time).
    if (!playing_ && particles_.empty()) SetUpdatePaused(true);
}

float ParticleSystem::SizeOf(const Live& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return (startSize + (endSize - startSize) * t) * p.size;
}

glm::vec4 ParticleSystem::ColorOf(const Live& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    glm::vec4 c = p.color;
    c.a *= 1.0f + (endAlpha - 1.0f) * t;
    return c;
}

void ParticleSystem::Update() {
    Simulate(scene().engine().time().deltaTime());
}

}  // namespace engine
