#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Effect {
    Engine engine;
    ParticleSystem* ps = nullptr;
    explicit Effect(std::uint32_t seed = 7, glm::vec3 scale = glm::vec3(1.0f)) {
        engine.scene().CreateObject("before");  // object ids as in a small scene
        SceneObject* o = engine.scene().CreateObject("splash");
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetLocalScale(scale);
        ps = o->AddComponent<ParticleSystem>();
        ps->seed = seed;
        ps->burstCount = 20;
        ps->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

std::vector<glm::vec3> Positions(const ParticleSystem& ps) {
    std::vector<glm::vec3> out;
    for (const auto& p : ps.particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleSystem, PlayIsReproducibleAndLeavesTheGameRandomSourceAlone) {
    Effect first, second;
    const float before = first.engine.random().Value();
    second.engine.random().Value();
    first.ps->Play();
    second.ps->Play();
    EXPECT_EQ(first.ps->particleCount(), 20);
    first.Run(10);
    second.Run(10);
    EXPECT_EQ(Positions(*first.ps), Positions(*second.ps));

    // The game's random source goes on as if no effect had played.
    Engine untouched;
    untouched.random().Value();
    EXPECT_EQ(first.engine.random().Value(), untouched.random().Value());
    (void)before;

    Effect otherSeed(8);
    otherSeed.ps->Play();
    otherSeed.Run(10);
    EXPECT_NE(Positions(*otherSeed.ps), Positions(*first.ps));
}

TEST(ParticleSystem, ParticlesFlyOutFallAndDieAfterTheirLifetime) {
    Effect e;
    e.ps->lifetime = 0.5f;
    e.ps->lifetimeRandom = 0.0f;
    e.ps->duration = 0.5f;
    e.ps->spreadAngle = 30.0f;
    e.ps->Play();
    EXPECT_TRUE(e.ps->isPlaying());
    e.Run(6);  // 0.1 s
    for (const auto& p : e.ps->particles()) {
        EXPECT_GT(p.position.y, 2.0f) << "thrown upwards within the cone";
        EXPECT_LT(p.velocity.y, 4.0f + 1.5f) << "gravity slows them";
        const glm::vec4 c = e.ps->ColorOf(p);
        EXPECT_TRUE(c.r == 1.0f || c.b == 1.0f) << "one of the given colours";
        EXPECT_LT(c.a, 1.0f) << "fading";
    }
    e.Run(30);
    EXPECT_EQ(e.ps->particleCount(), 0);
    EXPECT_FALSE(e.ps->isPlaying());
}

// An idle effect sits out the frame's walk; playing it again brings it back: its particles move and die
// again, and a looping one emits at its rate.
TEST(ParticleSystem, AnEffectPlayedAgainAfterGoingIdleMovesItsParticlesAgain) {
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "burst");
        Effect e;
        e.ps->lifetime = 0.2f;
        e.ps->lifetimeRandom = 0.0f;
        e.ps->duration = 0.1f;
        e.ps->Play();
        e.Run(30);
        ASSERT_FALSE(e.ps->isPlaying());
        e.Run(10);  // idle

        e.ps->loop = looping;
        e.ps->rateOverTime = looping ? 60.0f : 0.0f;
        e.ps->Play();
        const std::vector<glm::vec3> emitted = Positions(*e.ps);
        e.Run(3);
        ASSERT_GE(e.ps->particleCount(), 20);
        for (size_t i = 0; i < emitted.size(); ++i) EXPECT_NE(e.ps->particles()[i].position, emitted[i]);
        if (looping) {
            EXPECT_GT(e.ps->particleCount(), 20) << "emitting at its rate";
            e.ps->Stop();
        }
        e.Run(30);
        EXPECT_EQ(e.ps->particleCount(), 0);
        EXPECT_FALSE(e.ps->isPlaying());
    }
}

TEST(ParticleSystem, ScaleGrowsTheEffectAndStopEndsEmissionButNotLiveParticles) {
    Effect small, big(7, glm::vec3(2.0f));
    small.ps->Play();
    big.ps->Play();
    ASSERT_EQ(small.ps->particleCount(), big.ps->particleCount());
    EXPECT_FLOAT_EQ(big.ps->SizeOf(big.ps->particles()[0]),
                    2.0f * small.ps->SizeOf(small.ps->particles()[0]));

    Effect loop;
    loop.ps->loop = true;
    loop.ps->rateOverTime = 60.0f;
    loop.ps->burstCount = 0;
    loop.ps->Play();
    loop.Run(30);
    EXPECT_GT(loop.ps->particleCount(), 20);
    loop.ps->Stop();
    const int live = loop.ps->particleCount();
    loop.Run(1);
    EXPECT_LE(loop.ps->particleCount(), live) << "no new particles after Stop";
    EXPECT_GT(loop.ps->particleCount(), 0);
    loop.ps->Clear();
    EXPECT_EQ(loop.ps->particleCount(), 0);
}

// Built as content builds it: the fields are set before the effect's creation step, which keeps room for
// what the effect can have alive rather than for its maximum (a crowd carries two effects a person).
TEST(ParticleSystem, AnEffectKeepsRoomForWhatItCanHaveAliveAndGrowsUpToItsMaximum) {
    struct Case {
        int burst;
        float rate;
        float lifetime;
        size_t leastRoom, mostRoom;
    };
    for (const Case& c :
         {Case{12, 0.0f, 0.5f, 12, 64}, Case{0, 100.0f, 1.0f, 100, 512}, Case{400, 0.0f, 0.5f, 512, 512}}) {
        Engine engine;
        SceneObject* o = engine.scene().CreateObject("effect");
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->burstCount = c.burst;
        ps->rateOverTime = c.rate;
        ps->lifetime = c.lifetime;
        ps->maxParticles = 512;
        o->SetActive(true);
        EXPECT_GE(ps->particles().capacity(), c.leastRoom) << c.burst << " " << c.rate;
        EXPECT_LE(ps->particles().capacity(), c.mostRoom) << c.burst << " " << c.rate;
    }

    // Played again and again before any particle dies: the list grows past its room, up to the maximum,
    // and then the oldest make way.
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("effect");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->maxParticles = 100;
    o->SetActive(true);
    for (int i = 0; i < 5; ++i) ps->Play();
    EXPECT_EQ(ps->particleCount(), 60);
    for (int i = 0; i < 5; ++i) ps->Play();
    EXPECT_EQ(ps->particleCount(), 100);
}

}  // namespace
