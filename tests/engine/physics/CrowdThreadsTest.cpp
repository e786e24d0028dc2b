// A big crowd stepped on several threads moves exactly as on one: the same scene run with 1, 2 and 5
// threads leaves every person at the same position with the same velocity, to the last bit, after the
// same contact calls in the same order.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CrowdSolver.h"

using namespace physics_test;

namespace {

constexpr int kAcross = 26, kDeep = 24;  // 624 people: a crowd the step shares out among threads

// Walks its object at 4 m/s towards a point beyond the wall, as people walk to a target.
class WallConverger : public Component {
public:
    void FixedUpdate() override {
        Transform& t = transform();
        glm::vec3 d = glm::vec3(0.0f, 0.0f, 8.0f) - t.position();
        d.y = 0.0f;
        t.SetPosition(t.position() + glm::normalize(d) * 4.0f * Time::kFixedDeltaTime);
    }
};

// Drifts and turns its object a little every step (a parent the crowd moves with).
class Drifter : public Component {
public:
    void FixedUpdate() override {
        transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.002f, 0.0f, 0.0f));
        transform().Rotate(glm::vec3(0.0f, 0.05f, 0.0f));
    }
};

enum class Parents {
    None,       // people at the root of the scene
    TwoMoving,  // people alternately under two parents that drift and turn
    Carried,    // as None, but one person stands under another (pulled on one thread)
};

struct Outcome {
    std::vector<glm::vec3> positions, velocities;
    std::vector<std::string> journal;  // every contact call, in order
};

Outcome StepScene(int threads, Parents parents) {
    Outcome out;
    {
        Engine engine;
        PhysicsWorld& world = InstallPhysics(engine);
        world.SetCrowdThreads(threads);
        Scene& scene = engine.scene();
        auto object = [&](const std::string& name, const glm::vec3& at, Transform* parent = nullptr) {
            SceneObject* o = scene.CreateObject(name, parent);
            o->transform().SetPosition(at);
            o->AddComponent<ContactLog>(&out.journal);
            return o;
        };
        auto box = [&](const std::string& name, const glm::vec3& at, const glm::vec3& size,
                       bool trigger = false) {
            SceneObject* o = object(name, at);
            auto* c = o->AddComponent<BoxCollider>();
            c->SetSize(size);
            c->SetTrigger(trigger);
            return o;
        };
        // A course with every kind of shape people meet: boxes level and turned, a sphere, a lying
        // capsule, a trigger zone they walk through.
        box("ground", {0, -0.5f, 0}, {60, 1, 60});
        box("wall", {0, 0.7f, 5}, {40, 1.4f, 0.8f});
        box("turned", {-4, 0.5f, 1}, {2, 1, 0.5f})->transform().SetLocalEulerAngles({0, 35, 0});
        object("ball", {3, 0.3f, 0})->AddComponent<SphereCollider>()->SetRadius(0.6f);
        auto* log = object("log", {0, 0.2f, -4})->AddComponent<CapsuleCollider>();
        log->SetDirection(0);
        log->SetRadius(0.2f);
        log->SetHeight(3.0f);
        box("zone", {0, 0.5f, -1}, {8, 1, 2}, true);

        std::vector<Transform*> holders{nullptr, nullptr};
        if (parents == Parents::TwoMoving)
            for (int h = 0; h < 2; ++h) {
                SceneObject* holder = scene.CreateObject("holder" + std::to_string(h));
                holder->AddComponent<Drifter>();
                holders[static_cast<size_t>(h)] = &holder->transform();
            }
        std::vector<Rigidbody*> bodies;
        for (int row = 0; row < kDeep; ++row)
            for (int i = 0; i < kAcross; ++i) {
                const int n = row * kAcross + i;
                Transform* parent = holders[static_cast<size_t>(n % 2)];
                if (parents == Parents::Carried && n == 1) parent = &bodies.front()->transform();
                const glm::vec3 at((i - kAcross * 0.5f) * 0.6f, 0.0f, 3.0f - row * 0.6f);
                SceneObject* p = object("p" + std::to_string(n), at, parent);
                auto* rb = p->AddComponent<Rigidbody>();
                rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
                auto* c = p->AddComponent<CapsuleCollider>();
                c->SetRadius(0.25f);
                c->SetHeight(1.1f);
                c->SetCenter({0, 0.55f, 0});
                p->AddComponent<WallConverger>();
                bodies.push_back(rb);
            }
        for (int step = 0; step < 200; ++step)
            engine.Frame(Time::kFixedDeltaTime);  // 4 s: a pile at the wall
        for (Rigidbody* rb : bodies) {
            out.positions.push_back(rb->transform().position());
            out.velocities.push_back(rb->velocity());
        }
    }
    return out;
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

class CrowdOnThreads : public ::testing::TestWithParam<Parents> {};

TEST_P(CrowdOnThreads, MovesAndReportsAsOnOneThreadToTheBit) {
    ASSERT_GE(static_cast<size_t>(kAcross * kDeep), physics_detail::kCrowdThreadsFrom);
    const Outcome one = StepScene(1, GetParam());
    int metPeople = 0, enteredZone = 0;
    for (const std::string& line : one.journal) {
        metPeople += line.rfind(" hit p") != std::string::npos ? 1 : 0;
        enteredZone += line.rfind(" entered zone") != std::string::npos ? 1 : 0;
    }
    ASSERT_GT(metPeople, 1000) << "the crowd piles up";
    ASSERT_GT(enteredZone, 100) << "people walk through the zone";

    for (int threads : {2, 5}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const Outcome many = StepScene(threads, GetParam());
        ASSERT_EQ(many.positions.size(), one.positions.size());
        for (size_t i = 0; i < one.positions.size(); ++i) {
            ASSERT_TRUE(SameBits(many.positions[i], one.positions[i])) << "person " << i << "'s position";
            ASSERT_TRUE(SameBits(many.velocities[i], one.velocities[i])) << "person " << i << "'s velocity";
        }
        ASSERT_EQ(many.journal.size(), one.journal.size());
        for (size_t i = 0; i < one.journal.size(); ++i)
            ASSERT_EQ(many.journal[i], one.journal[i]) << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, CrowdOnThreads,
                         ::testing::Values(Parents::None, Parents::TwoMoving, Parents::Carried));

}  // namespace
