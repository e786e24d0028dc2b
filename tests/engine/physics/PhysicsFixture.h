/*
 * Gives physics tests an engine with physics installed, builders for scene objects and a journal
 * of the contact calls they receive. Box, Sphere and Ground all go through Object, which places
 * the object, adds an optional body and attaches a ContactLog that writes into the fixture's
 * journal. A test then advances the engine with Steps and looks up exact journal lines with Count.
 */
#pragma once
// A headless engine with the physics service, and helpers to build colliders and bodies in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes every contact callback it receives as "<own name> hit <other name>" / "... entered ...".
class ContactLog : public Component {
public:
    // The journal is borrowed, not owned, so it must outlive the component. Several logs may share
    // one, which keeps their calls in a single order.
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnCollisionEnter(const Collision& c) override {
        journal_->push_back(gameObject().name() + " hit " + c.gameObject->name());
        // Only the first contact point of the latest hit is kept; trigger entries leave both
        // values as they were.
        lastNormal = c.GetContact(0).normal;
        lastPoint = c.GetContact(0).point;
    }
    void OnTriggerEnter(Collider& other) override {
        journal_->push_back(gameObject().name() + " entered " + other.gameObject().name());
    }
    glm::vec3 lastNormal{0.0f};
    glm::vec3 lastPoint{0.0f};

private:
    std::vector<std::string>* journal_;
};

enum class Body { None, Dynamic, Kinematic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(InstallPhysics(engine)) {}

    SceneObject* Object(const std::string& name, const glm::vec3& position, Body body) {
        SceneObject* o = engine.scene().CreateObject(name);
        o->transform().SetPosition(position);
        // With Body::None the object gets no Rigidbody at all, so its collider stands alone.
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->SetKinematic(body == Body::Kinematic);
        }
        o->AddComponent<ContactLog>(&journal);
        return o;
    }
    SceneObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     Body body = Body::None, bool trigger = false) {
        SceneObject* o = Object(name, position, body);
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return o;
    }
    SceneObject* Sphere(const std::string& name, const glm::vec3& position, float radius,
                        Body body = Body::None, bool trigger = false) {
        SceneObject* o = Object(name, position, body);
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetTrigger(trigger);
        return o;
    }
    // One unit thick and centred at y = -0.5, so the top face lies at y = 0.
    SceneObject* Ground() { return Box("ground", {0, -0.5f, 0}, {20, 1, 20}); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Time::kFixedDeltaTime);
    }
    int Count(const std::string& line) const {
        int n = 0;
        // Whole lines are compared: "a hit b" does not count "b hit a".
        for (const auto& l : journal) n += l == line ? 1 : 0;
        return n;
    }

    std::vector<std::string> journal;  // outlives the engine, whose teardown may still call components
    Engine engine;
    // Bound from the engine in the constructor, so it must stay declared after it.
    PhysicsWorld& world;
};

}  // namespace physics_test
