// Collider::Touching: what a collider is in touch with after the last step, as the contact calls see it
// (people: from the step they met until they are further apart than the crowd's margin).
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/CrowdSolver.h"

using namespace physics_test;

namespace {

constexpr float kRadius = 0.25f;

class TouchingTest : public PhysicsTest {
protected:
    SceneObject* Person(const std::string& name, const glm::vec3& at) {
        SceneObject* o = Object(name, at, Body::Dynamic);
        o->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->SetRadius(kRadius);
        c->SetHeight(1.1f);
        c->SetCenter({0, 0.55f, 0});
        return o;
    }
    // The names of what `o`'s collider touches, in the order given.
    std::vector<std::string> Touching(SceneObject* o) {
        std::vector<Collider*> out{nullptr};  // emptied first
        o->GetComponent<Collider>()->Touching(out);
        std::vector<std::string> names;
        for (Collider* c : out) names.push_back(c->gameObject().name());
        return names;
    }
};

struct TouchCase {
    const char* name;
    float gap;  // metres between the two people's surfaces after they met; < 0: left overlapping
    enum { Stay, Disable, Destroy } b;
    bool touching;
};

class TouchingCases : public TouchingTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchingCases, APersonTouchesWhoItMetUntilTheyPartBeyondTheMargin) {
    const TouchCase& c = GetParam();
    Ground();
    SceneObject* a = Person("a", {0, 0, 0});
    SceneObject* b = Person("b", {0, 0, 0.45f});  // overlapping a
    Steps(2);
    if (c.gap >= 0)
        b->transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 2 * kRadius + c.gap));
    if (c.b == TouchCase::Disable) b->GetComponent<Collider>()->SetEnabled(false);
    if (c.b == TouchCase::Destroy) Destroy(b);
    Steps(1);

    using V = std::vector<std::string>;
    EXPECT_EQ(Touching(a), (c.touching ? V{"ground", "b"} : V{"ground"}));
    if (c.b == TouchCase::Stay) {
        EXPECT_EQ(Touching(b), (c.touching ? V{"ground", "a"} : V{"ground"}));
    } else if (c.b == TouchCase::Disable) {
        EXPECT_EQ(Touching(b), V{}) << "out of the world";
    }
}

const float kMargin = engine::physics_detail::CrowdSettings{}.touchMargin;

INSTANTIATE_TEST_SUITE_P(
    Pairs, TouchingCases,
    ::testing::Values(TouchCase{"Overlapping", -1.0f, TouchCase::Stay, true},
                      TouchCase{"WithinTheMargin", kMargin - 0.01f, TouchCase::Stay, true},
                      TouchCase{"BeyondTheMargin", kMargin + 0.01f, TouchCase::Stay, false},
                      TouchCase{"OtherDisabled", -1.0f, TouchCase::Disable, false},
                      TouchCase{"OtherDestroyed", -1.0f, TouchCase::Destroy, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The course's side: the people standing on the ground and a ball (a body Bullet moves) resting on it, in
// the order they joined; the ball touches the ground alone.
TEST_F(TouchingTest, TheCourseTouchesThePeopleAndBodiesOnIt) {
    SceneObject* ground = Ground();
    Person("a", {-2, 0, 0});
    SceneObject* ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    Person("b", {2, 0, 0});
    Person("far", {2, 3, 0});  // falling, not there yet
    Steps(2);

    EXPECT_EQ(Touching(ground), (std::vector<std::string>{"a", "ball", "b"}));
    EXPECT_EQ(Touching(ball), (std::vector<std::string>{"ground"}));
}

// Asked again after someone in the middle of the crowd has left (the crowd's members change places then),
// each one still gets its own touches.
TEST_F(TouchingTest, AnswersStayRightWhenSomebodyLeavesBetweenTwoQuestions) {
    SceneObject* a = Person("a", {0, 0, 0});
    SceneObject* b = Person("b", {0, 0, 0.45f});
    SceneObject* c = Person("c", {0, 0, 0.9f});
    SceneObject* d = Person("d", {0, 0, 1.35f});
    Steps(1);
    ASSERT_EQ(Touching(a), std::vector<std::string>{"b"});
    b->GetComponent<Collider>()->SetEnabled(false);

    EXPECT_EQ(Touching(a), std::vector<std::string>{});
    EXPECT_EQ(Touching(c), std::vector<std::string>{"d"});
    EXPECT_EQ(Touching(d), std::vector<std::string>{"c"});
}

}  // namespace
