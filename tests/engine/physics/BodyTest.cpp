/*
 * Drives rigid bodies and colliders through a scene and checks the poses, velocities and contacts
 * that come back. A simulation test builds objects with the fixture's helpers, writes to a
 * Transform, Rigidbody or collider, runs fixed steps of 0.02 s with Steps and then reads the same
 * components. Contacts are checked by counting text lines in the fixture's shared journal, where
 * the receiver is named first, as in "ball hit pusher". The last test runs no steps: it checks the
 * registered component types and how their fields are read from JSON.
 */
#include <gtest/gtest.h>

#include <limits>
#include "PhysicsFixture.h"

#include "engine/content/ComponentRegistry.h"
#include "support/LogCapture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, DynamicBodyFallsIntoItsTransform) {
    SceneObject* ball = Sphere("ball", {0, 10, 0}, 0.5f, Body::Dynamic);
    Steps(50);  // one second of free fall: about 4.9 m
    // Exact free fall is 9.81 / 2 = 4.905 m. Stepping the velocity before the position gives 9.81
    // * 0.02 * 0.02 * (1 + ... + 50) = 5.00 m, so the tolerance has to cover the error of the
    // steps.
    EXPECT_NEAR(ball->transform().position().y, 10.0f - 4.9f, 0.15f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.1f);
}

TEST_F(PhysicsTest, WrittenTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    SceneObject* ball = Sphere("ball", {0, 10, 0}, 0.5f, Body::Dynamic);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-3f);

    ball->transform().SetPosition({5, 10, 0});
    Steps(10);
    // 5 m written plus 10 steps * 0.02 s * 1 m/s. The jump itself must not be taken for motion, or
    // the velocity below would change too.
    EXPECT_NEAR(ball->transform().position().x, 5.2f, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, VelocitySetBeforeJoiningIsKeptAndKinematicTurnsDynamicAtRest) {
    SceneObject* o = engine.scene().CreateObject("o");
    // Inactive before the components are added, so the velocity is set while the body is not yet
    // in the world and has to be stored until it joins.
    o->SetActive(false);
    auto* rb = o->AddComponent<Rigidbody>();
    o->AddComponent<SphereCollider>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});
    EXPECT_EQ(rb->velocity(), glm::vec3(0, 0, 2));
    o->SetActive(true);
    Steps(5);
    EXPECT_NEAR(o->transform().position().z, 0.2f, 1e-3f);

    rb->SetKinematic(true);
    Steps(5);
    EXPECT_NEAR(o->transform().position().z, 0.2f, 1e-3f);  // kinematic: only the Transform moves it
    // Turning kinematic drops the old 2 m/s for good; if it came back here, z would reach 0.4
    // after these five steps.
    rb->SetKinematic(false);
    Steps(5);
    EXPECT_NEAR(o->transform().position().z, 0.2f, 1e-3f);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, BodyKeepsItsMotionWhenItsColliderOrSettingsChange) {
    SceneObject* ball = Sphere("ball", {0, 10, 0}, 0.5f, Body::Dynamic);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 3});
    Steps(2);
    auto* collider = ball->GetComponent<SphereCollider>();
    collider->SetRadius(0.4f);  // rebuilds the body
    rb->SetDrag(0.0f);
    // A new mass keeps the velocity, not the momentum, so z stays at 3 m/s.
    rb->SetMass(2.0f);  // and again
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
    collider->SetEnabled(false);
    // The value set while the body is out must win over the 3 m/s it left with.
    rb->SetVelocity({0, 0, 1});  // while the body is out of the world
    collider->SetEnabled(true);
    Steps(5);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    ball->SetActive(false);
    ball->SetActive(true);  // leaving and joining again keeps the velocity too
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
}

// Worked through for mass 2: impulse 2 / 2, velocity change 1, force 100 * 0.02 / 2 and
// acceleration 50 * 0.02 all give 1 m/s.
TEST_F(PhysicsTest, EachForceModeGivesItsVelocityChange) {
    // Mass 2, one step of 0.02 s: each of these ends at 1 m/s along x.
    const struct {
        ForceMode mode;
        glm::vec3 amount;
    } cases[] = {{ForceMode::Impulse, {2, 0, 0}},
                 {ForceMode::VelocityChange, {1, 0, 0}},
                 {ForceMode::Force, {100, 0, 0}},
                 {ForceMode::Acceleration, {50, 0, 0}}};
    // A ball, and a person (one upright capsule, rotation frozen), which the crowd moves.
    for (const bool person : {false, true})
        for (const auto& c : cases) {
            // The trace shows the mode's number, with 10 added for the person.
            SCOPED_TRACE(static_cast<int>(c.mode) + (person ? 10 : 0));
            SceneObject* ball = Sphere("ball", {0, 10, 0}, 0.5f, Body::Dynamic);
            if (person) {
                // The sphere is switched off so that the capsule is the one collider in use; with
                // both, the body would not have the single-capsule shape of a person.
                ball->GetComponent<SphereCollider>()->SetEnabled(false);
                ball->AddComponent<CapsuleCollider>()->SetHeight(1.1f);
                ball->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
            }
            auto* rb = ball->GetComponent<Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetMass(2.0f);
            Steps(1);
            rb->AddForce(c.amount, c.mode);
            Steps(1);
            EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
            // A force still acting in this step would bring the ball to 2 m/s.
            Steps(1);  // a force acts for one step only
            EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
            Destroy(ball);
            // A destroyed object goes at the end of the frame, so this step clears the spot before
            // the next case puts its ball there.
            Steps(1);
        }
}

TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformPushesDynamicOnes) {
    Ground();
    SceneObject* pusher = Box("pusher", {0, 1, -2}, {1, 2, 4}, Body::Kinematic);
    SceneObject* ball = Sphere("ball", {0, 0.5f, 1}, 0.5f, Body::Dynamic);
    for (int i = 0; i < 50; ++i) {
        // 5 cm a step is 2.5 m/s. The last write, at i = 49, is -2 + 2.45 = 0.45, and the box
        // reaches 2 m ahead of its centre. A ball of radius 0.5 clear of that face is at 2.95 or
        // more, so the check below allows 5 cm of overlap.
        pusher->transform().SetPosition({0, 1, -2 + 0.05f * i});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().z, 0.45f, 1e-4f);  // never pushed back
    EXPECT_GT(ball->transform().position().z, 2.9f);              // pushed ahead of the front face (2.45)
    EXPECT_EQ(Count("ball hit pusher"), 1);
}

TEST_F(PhysicsTest, FrozenRotationKeepsTheWrittenRotation) {
    Ground();
    SceneObject* box = Box("box", {0, 2, 0}, {1, 1, 1}, Body::Dynamic);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    box->transform().SetEulerAngles({0, 30, 20});  // lands on an edge, would topple if free
    const glm::quat written = box->transform().rotation();
    Steps(100);
    // q and -q are the same rotation, hence the absolute value. A dot of 0.9999 allows a turn of
    // about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(box->transform().rotation(), written)), 0.9999f);
    // Shows that the box did fall from y = 2, so the rotation was held through a landing and not
    // just in the air.
    EXPECT_LT(box->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, AFrozenAxisHoldsAgainstVelocitiesGameCodeSets) {
    // A body frozen in height and turn, given motion up and sideways in each of the ways game code can:
    // it slides along x only, and reads back no velocity along the frozen axes.
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the body as their argument.
        void (*give)(Rigidbody&);
    } cases[] = {
        {"set velocity",
         [](Rigidbody& rb) {
             rb.SetVelocity({3, 4, 0});
         }},
        {"velocity change",
         [](Rigidbody& rb) {
             rb.AddForce({3, 4, 0}, ForceMode::VelocityChange);
         }},
        {"impulse",
         [](Rigidbody& rb) {
             // The checks shared by all cases expect 3 m/s along x, which an impulse of 3 gives at
             // a mass of 1; a different default mass would break this case alone.
             rb.AddForce({3, 4, 0}, ForceMode::Impulse);
         }},
        {"set before joining",
         [](Rigidbody& rb) {
             rb.gameObject().SetActive(false);
             rb.SetVelocity({3, 4, 0});
             rb.gameObject().SetActive(true);
         }},
        {"frozen after the velocity was set",
         [](Rigidbody& rb) {
             rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
             rb.SetVelocity({3, 4, 0});
             // The upward 4 m/s was accepted while y was free, so freezing the axis must also
             // remove velocity the body already has.
             rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ball = Sphere("ball", {0, 1, 0}, 0.5f, Body::Dynamic);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        Steps(1);
        c.give(*rb);
        // A spin about y against the frozen rotation, set after each way of giving motion; it must
        // read back as zero.
        rb->SetAngularVelocity({0, 2, 0});
        Steps(50);
        EXPECT_NEAR(ball->transform().position().y, 1.0f, 1e-5f);
        // 3 m/s over 50 steps is 3 m. The tolerance is just over one step of travel (0.06 m), so a
        // step more or less passes.
        EXPECT_NEAR(ball->transform().position().x, 3.0f, 0.07f);
        EXPECT_EQ(rb->velocity().y, 0.0f);
        EXPECT_EQ(rb->angularVelocity(), glm::vec3(0.0f));
        // glm::quat takes w first, so this compares with no rotation at all.
        EXPECT_GT(std::abs(glm::dot(ball->transform().rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
        Destroy(ball);
        Steps(1);
    }
}

// A person: a dynamic capsule with frozen rotation whose position game code writes every step.
class PersonWalker : public Component {
public:
    void FixedUpdate() override {
        // Moves 8 cm a step from wherever physics left the person, so a push out of a wall is kept
        // and walked against again in the next step.
        transform().SetPosition(transform().position() + glm::vec3(0, 0, 4.0f * Time::kFixedDeltaTime));
    }
};

TEST_F(PhysicsTest, PersonWalkedIntoAWallIsPushedOutAndPilesWithOthers) {
    Ground();
    Box("wall", {0, 1, 5}, {10, 2, 1});  // front face at z = 4.5
    std::vector<SceneObject*> people;
    for (int i = 0; i < 6; ++i) {
        // Three columns 0.3 m apart with each person 1 m behind the last: person0 and person3
        // share x = -0.3. Columns are closer than a body's 0.5 m width, so people run into each
        // other once the front is stopped.
        SceneObject* p =
            Object("person" + std::to_string(i), {(i % 3) * 0.3f - 0.3f, 0.5f, -1.0f * i}, Body::Dynamic);
        auto* c = p->AddComponent<CapsuleCollider>();
        c->SetRadius(0.25f);
        c->SetHeight(1.0f);
        p->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        p->AddComponent<PersonWalker>();
        people.push_back(p);
    }
    // 250 steps of 8 cm would be 20 m of free walking, while the last person starts 9.5 m from the
    // wall's face.
    Steps(250);  // five seconds of walking: far enough to reach and press against the wall
    for (SceneObject* p : people) {
        // A capsule of radius 0.25 just touching the wall has its centre at 4.25, so this allows 5
        // cm of overlap.
        EXPECT_LT(p->transform().position().z, 4.5f - 0.2f) << p->name() << " went into the wall";
        EXPECT_GT(p->transform().position().y, 0.3f) << p->name() << " went into the ground";
    }
    // At least one, not exactly one: a person jostled away from the wall may meet it again and
    // report anew.
    EXPECT_GE(Count("person0 hit wall"), 1);
    // People also meet people (that is how a crowd piles).
    int personContacts = 0;
    for (const auto& line : journal) personContacts += line.find(" hit person") != std::string::npos ? 1 : 0;
    EXPECT_GT(personContacts, 0);
}

TEST_F(PhysicsTest, GrowingColliderFollowsItsScale) {
    SceneObject* ball = Sphere("ball", {0, 0, 0}, 0.5f, Body::Kinematic);
    SceneObject* probe = Sphere("probe", {2, 0, 0}, 0.5f, Body::Dynamic);
    probe->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(Count("probe hit ball"), 0);
    // The centres are 2 m apart. Before, the radii add up to 1; now 0.5 * 3.5 + 0.5 = 2.25, so the
    // spheres overlap without either centre being moved.
    ball->transform().SetLocalScale(glm::vec3(3.5f));  // radius 1.75: reaches the probe
    Steps(2);
    EXPECT_EQ(Count("probe hit ball"), 1);
    EXPECT_NEAR(ball->GetComponent<SphereCollider>()->bounds().size.x, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, BodyWithSeveralCollidersMovesAsOneAndReportsEachCollider) {
    Ground();
    // A dumbbell: two spheres on children of one dynamic body, and a trigger riding along.
    SceneObject* root = Object("root", {0, 2, 0}, Body::Dynamic);
    root->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    for (const auto& [name, x] : {std::pair{"left", -1.0f}, std::pair{"right", 1.0f}}) {
        // Parented to the root, which holds the only Rigidbody, so both spheres belong to that
        // body and fall with it.
        SceneObject* end = engine.scene().CreateObject(name, &root->transform());
        end->transform().SetLocalPosition({x, 0, 0});
        end->AddComponent<ContactLog>(&journal);
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    root->AddComponent<BoxCollider>()->SetTrigger(true);  // overlaps both spheres: its own body, not reported
    Steps(80);

    // Neither the static ground nor the separate trigger volume adds to this count.
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(Count("left hit ground"), 1);
    EXPECT_EQ(Count("right hit ground"), 1);
    EXPECT_EQ(Count("root hit ground"), 2);  // the body's object hears both of its colliders
    // Colliders of one body do not report each other, even where a trigger overlaps them.
    EXPECT_EQ(Count("root entered left") + Count("left entered root"), 0);
    EXPECT_EQ(Count("root entered ground"), 1);  // a trigger on a body meets static colliders
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject->name(), "right");
    // The hit names the child that owns the collider but the Rigidbody of its parent.
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, NonFiniteTransformIsKeptOutOfBulletWithOneLogLine) {
    testing_support::LogCapture log;
    Ground();
    SceneObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    SceneObject* wall = Box("wall", {5, 0, 0}, {1, 1, 1});
    Steps(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ball->transform().SetPosition({nan, 0, 0});
    wall->transform().SetPosition({0, nan, 0});
    Steps(5);
    // Two broken objects over five steps still give a single line, so a lasting fault does not
    // flood the log.
    EXPECT_EQ(log.Count("physics: "), 1);
    // Writing a finite position is enough to bring the ball back; it needs no rebuilding or
    // re-enabling.
    ball->transform().SetPosition({0, 0.5f, 0});
    Steps(5);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);  // the world is still sound
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

TEST(PhysicsContent, ComponentsRegisterWithTheirFields) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    const struct {
        const char* type;
        std::vector<std::string> fields;
    } expected[] = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
        {"Rigidbody", {"mass", "drag", "angularDrag", "isKinematic", "useGravity", "constraints"}},
    };
    for (const auto& e : expected) {
        const ComponentRegistry::Type* type = registry.Find(e.type);
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(type, nullptr) << e.type;
        // Compares the order of the fields as well as their names.
        EXPECT_EQ(type->fieldNames, e.fields) << e.type;
    }

    auto capsule = registry.Find("CapsuleCollider")->create();
    AssetDatabase assets("assets");
    ContentErrors errors;
    LoadContext context(assets, errors);
    const FieldPlace place{&context, "test.json", "", nullptr};
    // A value out of range is recorded as an error and the field keeps its default of 1, the y
    // axis. Reading goes on, so the height after it is still applied.
    registry.Find("CapsuleCollider")->readField(*capsule, "direction", Json(5), place.Child("direction"));
    registry.Find("CapsuleCollider")->readField(*capsule, "height", Json(1.5), place.Child("height"));
    EXPECT_EQ(static_cast<CapsuleCollider&>(*capsule).direction(), 1);  // an axis beyond z is refused
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.all()[0].ToString(),
              "content: assets/test.json:/direction: expected an integer from 0 to 2, got 5");
    EXPECT_FLOAT_EQ(static_cast<CapsuleCollider&>(*capsule).height(), 1.5f);

    auto rb = registry.Find("Rigidbody")->create();
    // The constraints come from JSON as a plain integer, so the number behind FreezeRotation is
    // part of the content format: changing the enum's values would change what existing content
    // means.
    registry.Find("Rigidbody")->readField(*rb, "constraints", Json(112), place);
    EXPECT_EQ(static_cast<Rigidbody&>(*rb).constraints(), RigidbodyConstraints::FreezeRotation);
}

}  // namespace
