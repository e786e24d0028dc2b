#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, FallingBallReportsOneEnterOnBothSidesWithNormalsTowardsEachReceiver) {
    SceneObject* ground = Ground();
    SceneObject* ball = Sphere("ball", {0, 2, 0}, 0.5f, Body::Dynamic);

    Steps(100);  // falls, lands and rests on the ground

    EXPECT_EQ(Count("ball hit ground"), 1);
    EXPECT_EQ(Count("ground hit ball"), 1);
    EXPECT_EQ(journal.size(), 2u);
    const glm::vec3 up = ball->GetComponent<ContactLog>()->lastNormal;
    const glm::vec3 down = ground->GetComponent<ContactLog>()->lastNormal;
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    EXPECT_NEAR(down.y, -1.0f, 1e-3f);
    EXPECT_NEAR(ball->GetComponent<ContactLog>()->lastPoint.y, 0.0f, 0.05f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, PairReportsAgainOnlyAfterItSeparated) {
    Ground();
    SceneObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    Steps(10);
    ASSERT_EQ(Count("ball hit ground"), 1);

    // Resting and nudged along the ground: still the same contact.
    ball->transform().SetPosition({0.3f, 0.5f, 0});
    Steps(10);
    EXPECT_EQ(Count("ball hit ground"), 1);

    // Lifted clear of the ground and dropped: a new contact.
    ball->transform().SetPosition({0, 3, 0});
    Steps(100);
    EXPECT_EQ(Count("ball hit ground"), 2);
    EXPECT_EQ(Count("ground hit ball"), 2);
}

// Which kinds of pairs report collision enter: at least one side must be a dynamic body.
struct PairCase {
    const char* name;
    Body a;
    Body b;
    bool reports;
};

class PairKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, OverlappingPairReportsOnlyWithADynamicBody) {
    const PairCase& c = GetParam();
    SceneObject* a = Box("a", {0, 10, 0}, {1, 1, 1}, c.a);
    SceneObject* b = Box("b", {0.5f, 10, 0}, {1, 1, 1}, c.b);
    for (SceneObject* o : {a, b})
        if (auto* rb = o->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    Steps(3);
    EXPECT_EQ(Count("a hit b"), c.reports ? 1 : 0) << c.name;
    EXPECT_EQ(Count("b hit a"), c.reports ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PairKinds,
    ::testing::Values(PairCase{"static-static", Body::None, Body::None, false},
                      PairCase{"kinematic-static", Body::Kinematic, Body::None, false},
                      PairCase{"kinematic-kinematic", Body::Kinematic, Body::Kinematic, false},
                      PairCase{"dynamic-static", Body::Dynamic, Body::None, true},
                      PairCase{"dynamic-kinematic", Body::Dynamic, Body::Kinematic, true},
                      PairCase{"dynamic-dynamic", Body::Dynamic, Body::Dynamic, true}));

// Trigger enter needs a rigid body of any kind on either side.
struct TriggerCase {
    const char* name;
    Body volume;  // the trigger's own body
    Body mover;   // the solid collider moved into it
    bool reports;
};

class TriggerKinds : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerKinds, MovingIntoATriggerReportsOnceOnBothSides) {
    const TriggerCase& c = GetParam();
    Box("volume", {0, 5, 0}, {2, 2, 2}, c.volume, /*trigger=*/true);
    SceneObject* mover = Box("mover", {0, 5, -5}, {1, 1, 1}, c.mover);
    for (const char* n : {"volume", "mover"})
        if (auto* rb = engine.scene().Find(n)->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    // Walk the mover through the volume and out again by writing its transform.
    for (int i = 0; i < 50; ++i) {
        mover->transform().SetPosition({0, 5, -5 + 0.2f * i});
        Steps(1);
    }
    EXPECT_EQ(Count("volume entered mover"), c.reports ? 1 : 0) << c.name;
    EXPECT_EQ(Count("mover entered volume"), c.reports ? 1 : 0) << c.name;
    EXPECT_EQ(Count("volume hit mover") + Count("mover hit volume"), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerKinds,
    ::testing::Values(TriggerCase{"static volume, static mover", Body::None, Body::None, false},
                      TriggerCase{"static volume, kinematic mover", Body::None, Body::Kinematic, true},
                      TriggerCase{"static volume, dynamic mover", Body::None, Body::Dynamic, true},
                      TriggerCase{"kinematic volume, static mover", Body::Kinematic, Body::None, true},
                      TriggerCase{"dynamic volume, static mover", Body::Dynamic, Body::None, true}));

TEST_F(PhysicsTest, TriggerPushesNothing) {
    Box("volume", {0, 0, 0}, {4, 4, 4}, Body::None, /*trigger=*/true);
    SceneObject* ball = Sphere("ball", {0, 1, 0}, 0.25f, Body::Dynamic);
    Steps(25);  // half a second of free fall through the volume
    EXPECT_LT(ball->transform().position().y, 0.0f);
    EXPECT_EQ(Count("ball entered volume"), 1);
}

TEST_F(PhysicsTest, DisabledColliderDropsItsContactsAndReportsAgainWhenEnabled) {
    Ground();
    SceneObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    Steps(5);
    ASSERT_EQ(Count("ball hit ground"), 1);

    auto* collider = ball->GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->inWorld());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject->name(), "ground");  // the ball is gone from the world at once
    Steps(5);
    EXPECT_EQ(Count("ball hit ground"), 1);

    collider->SetEnabled(true);
    Steps(5);
    EXPECT_EQ(Count("ball hit ground"), 2);
}

// Deactivates or destroys the other object, or disables its own collider, from inside the callback.
class Reaction : public Component {
public:
    enum Kind { DeactivateOther, DestroyOther, DisableOwnCollider, DeactivateSelf };
    explicit Reaction(Kind k) : kind(k) {}
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        switch (kind) {
            case DeactivateOther:
                c.gameObject->SetActive(false);
                break;
            case DestroyOther:
                Destroy(c.gameObject);
                break;
            case DisableOwnCollider:
                c.thisCollider->SetEnabled(false);
                break;
            case DeactivateSelf:
                gameObject().SetActive(false);
                break;
        }
    }
    Kind kind;
    int calls = 0;
};

TEST_F(PhysicsTest, CallbacksMayDeactivateDestroyOrDisableWhileContactsAreDelivered) {
    for (Reaction::Kind kind : {Reaction::DeactivateOther, Reaction::DestroyOther,
                                Reaction::DisableOwnCollider, Reaction::DeactivateSelf}) {
        SCOPED_TRACE(static_cast<int>(kind));
        journal.clear();
        // An "enemy" box with three people landing on it in the same step.
        SceneObject* enemy = Box("enemy", {0, 0, 0}, {6, 1, 2});
        auto* reaction = enemy->AddComponent<Reaction>(kind);
        std::vector<Ref<SceneObject>> people;  // destroyed ones are gone after the frame
        for (int i = 0; i < 3; ++i)
            people.push_back(
                Sphere("p" + std::to_string(i), {-2.0f + 2.0f * i, 1.0f, 0}, 0.5f, Body::Dynamic));
        Steps(30);

        // Every contact of the step that began them is delivered, whatever the first callback did; the
        // people see the enemy unless the enemy went inactive before their turn.
        EXPECT_EQ(Count("enemy hit p0") + Count("enemy hit p1") + Count("enemy hit p2"),
                  kind == Reaction::DeactivateSelf ? 1 : 3);
        EXPECT_EQ(reaction->calls, kind == Reaction::DeactivateSelf ? 1 : 3);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "p" + std::to_string(i);
            if (kind == Reaction::DestroyOther) {
                EXPECT_FALSE(people[i]) << name;
            }
            if (kind == Reaction::DeactivateOther) {
                EXPECT_FALSE(people[i]->activeInHierarchy()) << name;
                // A person that was deactivated before its own turn gets no callback.
                EXPECT_EQ(Count(name + " hit enemy"), 0) << name;
            }
        }
        if (kind == Reaction::DisableOwnCollider) {
            EXPECT_FALSE(enemy->GetComponent<BoxCollider>()->inWorld());
            for (const auto& p : people) EXPECT_LT(p->transform().position().y, 0.0f) << "falls through";
        }
        for (const auto& p : people) Destroy(p);
        Destroy(enemy);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ContactsAreDeliveredInJoinOrder) {
    Ground();
    for (int i = 0; i < 4; ++i)
        Sphere("b" + std::to_string(i), {3.0f - 2.0f * i, 0.5f, 0}, 0.5f, Body::Dynamic);
    Steps(2);
    const std::vector<std::string> expected = {"ground hit b0", "b0 hit ground", "ground hit b1",
                                               "b1 hit ground", "ground hit b2", "b2 hit ground",
                                               "ground hit b3", "b3 hit ground"};
    EXPECT_EQ(journal, expected);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    SceneObject* root = Object("root", {0, 2, 0}, Body::Dynamic);
    SceneObject* child = engine.scene().CreateObject("child", &root->transform());
    child->AddComponent<ContactLog>(&journal);
    child->AddComponent<SphereCollider>()->SetRadius(0.5f);
    EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
    Steps(60);
    EXPECT_EQ(Count("child hit ground"), 1);
    EXPECT_EQ(Count("root hit ground"), 1);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 0.05f);
}

// Colliders and bodies that leave the world hand their places to the next ones that join: a contact of a
// newcomer names the newcomer, on its own side and on the other's, whether the one before it was
// destroyed or only switched off.
TEST_F(PhysicsTest, ANewcomerInALeaversPlaceReportsAsItself) {
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "switched off");
        journal.clear();
        SceneObject* ground = Ground();
        SceneObject* first = Sphere("first", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
        Steps(10);
        ASSERT_EQ(Count("first hit ground"), 1);
        if (destroy)
            Destroy(first);
        else
            first->SetActive(false);
        Steps(2);
        SceneObject* second = Sphere("second", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
        Steps(10);
        EXPECT_EQ(Count("second hit ground"), 1);
        EXPECT_EQ(Count("ground hit second"), 1);
        EXPECT_EQ(Count("ground hit first"), 1);
        EXPECT_EQ(journal.size(), 4u);
        for (SceneObject* o : {ground, second, destroy ? nullptr : first})
            if (o) Destroy(o);
        Steps(2);
    }
}

}  // namespace

namespace {

// The same scene built twice gives the same contacts in the same order and the same poses.
TEST(PhysicsDeterminism, SameSceneSameContactsAndPoses) {
    auto run = [](std::vector<std::string>& journal, std::vector<glm::vec3>& poses) {
        Engine engine;
        InstallPhysics(engine);
        SceneObject* ground = engine.scene().CreateObject("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 12; ++i) {
            SceneObject* b = engine.scene().CreateObject("b" + std::to_string(i));
            b->transform().SetPosition({0.3f * (i % 4), 1.0f + 1.1f * i, 0.2f * (i % 3)});
            b->AddComponent<Rigidbody>();
            b->AddComponent<SphereCollider>()->SetRadius(0.5f);
            b->AddComponent<ContactLog>(&journal);
            balls.push_back(b);
        }
        for (int i = 0; i < 150; ++i) engine.Frame(Time::kFixedDeltaTime);
        for (SceneObject* b : balls) poses.push_back(b->transform().position());
    };
    std::vector<std::string> firstJournal, secondJournal;
    std::vector<glm::vec3> firstPoses, secondPoses;
    run(firstJournal, firstPoses);
    run(secondJournal, secondPoses);
    EXPECT_GT(firstJournal.size(), 12u);  // the balls land on each other and on the ground
    EXPECT_EQ(firstJournal, secondJournal);
    EXPECT_EQ(firstPoses, secondPoses);
}

}  // namespace
