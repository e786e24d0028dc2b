// People (dynamic bodies with rotation frozen and one upright capsule) as the crowd solver moves them:
// piling against a wall without passing it, meeting each other, triggers and other bodies, with the same
// contact rules as every other pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CrowdSolver.h"
#include "engine/physics/KeySet.h"

using namespace physics_test;

namespace {

constexpr float kRadius = 0.25f;

// Walks its object along +z at 4 m/s by writing its position every physics step, as the game's people do.
class Walker : public Component {
public:
    void FixedUpdate() override {
        Transform& t = transform();
        t.SetPosition(t.position() + glm::vec3(0.0f, 0.0f, 4.0f * Time::kFixedDeltaTime));
    }
};

// Walks its object at 4 m/s towards a point (by default beyond the wall of the pile tests), as people walk
// to a target.
class Converger : public Component {
public:
    glm::vec3 goal{0.0f, 0.0f, 8.0f};
    void FixedUpdate() override {
        Transform& t = transform();
        glm::vec3 d = goal - t.position();
        d.y = 0.0f;
        t.SetPosition(t.position() + glm::normalize(d) * 4.0f * Time::kFixedDeltaTime);
    }
};

class CrowdTest : public PhysicsTest {
protected:
    SceneObject* Person(const std::string& name, const glm::vec3& at, bool walks = true) {
        SceneObject* o = Object(name, at, Body::Dynamic);
        o->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->SetRadius(kRadius);
        c->SetHeight(1.1f);
        c->SetCenter({0, 0.55f, 0});
        if (walks) o->AddComponent<Walker>();
        return o;
    }
    std::vector<SceneObject*> Block(int across, int deep, float startZ) {
        std::vector<SceneObject*> people;
        for (int row = 0; row < deep; ++row)
            for (int i = 0; i < across; ++i)
                people.push_back(Person("p", {(i - across * 0.5f) * 0.6f, 0.0f, startZ - row * 0.6f}));
        return people;
    }
};

TEST_F(CrowdTest, ACrowdPilesUpAgainstAWallAndNobodyPassesIt) {
    Ground();
    Box("wall", {0, 0.7f, 5}, {40, 1.4f, 0.8f});
    const std::vector<SceneObject*> people = Block(12, 12, 3.0f);

    Steps(300);  // 6 s: everyone has arrived

    const float face = 5 - 0.4f;
    float nearest = 1e9f, deepest = 1e9f, worstOverlap = 0.0f;
    for (SceneObject* p : people) {
        const glm::vec3 at = p->transform().position();
        EXPECT_LT(at.z, face - kRadius + 0.05f) << "a person went into or through the wall";
        EXPECT_NEAR(at.y, 0.0f, 0.05f) << "people stand on the ground";
        nearest = std::min(nearest, face - at.z);
        deepest = std::min(deepest, at.z);
    }
    for (size_t i = 0; i < people.size(); ++i)
        for (size_t j = i + 1; j < people.size(); ++j) {
            glm::vec3 d = people[i]->transform().position() - people[j]->transform().position();
            d.y = 0.0f;
            worstOverlap = std::max(worstOverlap, 2 * kRadius - glm::length(d));
        }
    EXPECT_LT(nearest, kRadius + 0.05f) << "the front row stands at the wall";
    EXPECT_LT(deepest, face - 2.0f) << "the pile is many rows deep";
    EXPECT_LT(worstOverlap, 0.25f) << "people stay apart, up to a jostle";
}

// People walking towards one point press into the pile from behind every step; the pile pushes back
// however deep it is instead of being squeezed together (which would also give each person dozens of
// touching neighbours and a contact report that grows with the squeeze).
TEST_F(CrowdTest, ADeepPileWalkingIntoOnePointIsNotSqueezedTogether) {
    Box("ground", {0, -0.5f, 0}, {60, 1, 60});
    Box("wall", {0, 0.7f, 5}, {40, 1.4f, 0.8f});
    std::vector<SceneObject*> people;
    for (int row = 0; row < 24; ++row)
        for (int i = 0; i < 24; ++i) {
            SceneObject* p = Person("p", {(i - 12) * 0.6f, 0.0f, 3.0f - row * 0.6f}, false);
            p->AddComponent<Converger>();
            people.push_back(p);
        }

    Steps(400);  // 8 s: everyone has arrived and keeps pressing

    float worstOverlap = 0.0f;
    for (size_t i = 0; i < people.size(); ++i)
        for (size_t j = i + 1; j < people.size(); ++j) {
            glm::vec3 d = people[i]->transform().position() - people[j]->transform().position();
            d.y = 0.0f;
            worstOverlap = std::max(worstOverlap, 2 * kRadius - glm::length(d));
        }
    // A step's walk (8 cm) and a jostle; squeezed, people would stand nearly on one another's spot.
    EXPECT_LT(worstOverlap, 0.2f) << "people are not pressed into each other";
    EXPECT_LT(world.touchingPairs(), static_cast<int>(people.size()) * 4) << "a few neighbours each";
    for (SceneObject* p : people) EXPECT_LT(p->transform().position().z, 5 - 0.4f - kRadius + 0.05f);
}

TEST_F(CrowdTest, TwoPeopleMeetingReportOnceOnBothSidesUntilTheyPart) {
    Ground();
    SceneObject* a = Person("a", {0, 0, 0}, false);
    SceneObject* b = Person("b", {0, 0, 2}, false);
    Steps(5);
    ASSERT_EQ(Count("a hit b"), 0);

    b->transform().SetPosition({0, 0, 0.45f});  // overlapping a
    Steps(1);
    EXPECT_EQ(Count("a hit b"), 1);
    EXPECT_EQ(Count("b hit a"), 1);
    EXPECT_NEAR(b->GetComponent<ContactLog>()->lastNormal.z, 1.0f, 1e-3f) << "from a towards b";
    EXPECT_GT(b->transform().position().z - a->transform().position().z, 0.45f) << "pushed apart";

    Steps(20);  // standing side by side
    EXPECT_EQ(Count("a hit b"), 1);

    b->transform().SetPosition({0, 0, 3});
    Steps(2);
    b->transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 0.45f));
    Steps(2);
    EXPECT_EQ(Count("a hit b"), 2);
    EXPECT_EQ(Count("b hit a"), 2);
}

// A pair stays in touch while its surfaces are within the crowd's 2 cm margin; jostled further apart for a
// single step, it reports again when it meets. The game counts people through counted neighbours on
// these calls: a pile that stood still within the margin would never count the people in it.
TEST_F(CrowdTest, APairJostledApartReportsAgainWhenItWasBeyondTheMargin) {
    const struct {
        float gap;  // metres between the two surfaces for one step
        int reports;
    } cases[] = {{0.01f, 1}, {0.04f, 2}, {1.0f, 2}};
    Ground();
    SceneObject* a = Person("a", {0, 0, 0}, false);
    SceneObject* b = Person("b", {0, 0, 2}, false);
    Steps(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        journal.clear();
        b->transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 0.45f));  // overlapping
        Steps(2);
        b->transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 2 * kRadius + c.gap));
        Steps(1);
        b->transform().SetPosition(a->transform().position() + glm::vec3(0, 0, 0.45f));
        Steps(2);
        EXPECT_EQ(Count("a hit b"), c.reports);
        EXPECT_EQ(Count("b hit a"), c.reports);
        b->transform().SetPosition({0, 0, 2});  // parted before the next case
        Steps(2);
    }
}

TEST_F(CrowdTest, APersonDisabledDropsItsContactsAndReportsAgainWhenEnabled) {
    Ground();
    SceneObject* a = Person("a", {0, 0, 0}, false);
    Person("b", {0, 0, 0.5f}, false);
    Steps(2);
    ASSERT_EQ(Count("a hit b"), 1);
    a->GetComponent<CapsuleCollider>()->SetEnabled(false);
    Steps(2);
    a->GetComponent<CapsuleCollider>()->SetEnabled(true);
    a->transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(Count("a hit b"), 2);
}

// A person leaving the crowd hands its place in the crowd's store to another one; velocities set afterwards
// still reach the people they were set on, whichever one left (the first to join, one in the middle, the
// last).
TEST_F(CrowdTest, VelocitiesReachTheirPeopleAfterSomeoneLeftTheCrowd) {
    for (const int leaver : {0, 2, 4}) {
        SCOPED_TRACE(leaver);
        std::vector<SceneObject*> people;
        for (int i = 0; i < 5; ++i) people.push_back(Person("p", {i * 2.0f, 0, leaver * 5.0f}, false));
        Steps(2);
        people[leaver]->SetActive(false);
        Steps(1);
        for (int i = 0; i < 5; ++i)
            if (i != leaver) people[i]->GetComponent<Rigidbody>()->SetVelocity({0, 0, 1.0f + i});
        Steps(10);
        for (int i = 0; i < 5; ++i) {
            if (i == leaver) continue;
            EXPECT_NEAR(people[i]->GetComponent<Rigidbody>()->velocity().z, 1.0f + i, 1e-4f) << i;
            EXPECT_NEAR(people[i]->transform().position().z - leaver * 5.0f,
                        (1.0f + i) * 10 * Time::kFixedDeltaTime, 1e-3f)
                << i;
        }
        for (SceneObject* p : people) Destroy(p);
        Steps(1);
    }
}

// Who a person meets besides people: each kind of collider on the way reports as any pair would.
struct MeetCase {
    const char* name;
    Body body;
    bool trigger;
    const char* line;  // what the person's journal gets
    bool stopped;      // the person stays in front of it
};

class CrowdMeets : public CrowdTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(CrowdMeets, APersonWalkingIntoItReportsOnceAndIsStoppedBySolids) {
    const MeetCase& c = GetParam();
    Ground();
    SceneObject* thing = Box("thing", {0, 0.5f, 2}, {2, 1, 0.5f}, c.body, c.trigger);
    if (auto* rb = thing->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
    if (c.body == Body::Dynamic)
        thing->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    SceneObject* person = Person("person", {0, 0, 0});
    Steps(50);  // 1 s: 4 m of walk
    EXPECT_EQ(Count(c.line), 1);
    EXPECT_EQ(person->transform().position().z < 2 - 0.25f - kRadius + 0.05f, c.stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CrowdMeets,
    ::testing::Values(MeetCase{"StaticBox", Body::None, false, "person hit thing", true},
                      MeetCase{"KinematicBox", Body::Kinematic, false, "person hit thing", true},
                      MeetCase{"DynamicBox", Body::Dynamic, false, "person hit thing", true},
                      MeetCase{"StaticTrigger", Body::None, true, "person entered thing", false},
                      MeetCase{"KinematicTrigger", Body::Kinematic, true, "person entered thing", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrowdTest, AMovingKinematicBlockPushesPeopleAside) {
    Ground();
    SceneObject* block = Box("block", {0, 0.5f, -2}, {1, 1, 1}, Body::Kinematic);
    SceneObject* person = Person("person", {0, 0, 0}, false);
    for (int i = 0; i < 50; ++i) {
        block->transform().SetPosition({0, 0.5f, -2 + i * 0.08f});
        Steps(1);
    }
    EXPECT_GT(person->transform().position().z, 2.0f - 0.5f - 0.08f) << "pushed ahead of the block";
    EXPECT_EQ(Count("person hit block"), 1);
}

// A kinematic person (one breaking) stays where game code puts it: people walking into it stop and
// report once, it reports on its side too, and nothing pushes it.
TEST_F(CrowdTest, AKinematicPersonStandsFirmInTheCrowd) {
    Ground();
    SceneObject* still = Person("still", {0, 0, 2}, false);
    still->GetComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* walker = Person("walker", {0, 0, 0});
    Person("behind", {0, 0, -0.6f});
    Steps(100);  // 2 s: both walkers press against it
    EXPECT_EQ(still->transform().position(), glm::vec3(0, 0, 2)) << "nobody moves it";
    EXPECT_LT(walker->transform().position().z, 2 - 2 * kRadius + 0.05f) << "the walker stops at it";
    EXPECT_EQ(Count("walker hit still"), 1);
    EXPECT_EQ(Count("still hit walker"), 1);
}

// The solver alone: a row pressed against a firm member at its far end is pushed apart in one pass,
// whatever order the members come in, and the firm member does not move.
TEST(CrowdSolver, ARowAgainstAFirmMemberComesApartInOnePass) {
    using namespace engine::physics_detail;
    std::vector<CrowdMember> members;
    for (int i = 0; i < 10; ++i) members.push_back({{0.0f, 0.55f, i * 0.46f}, 0.25f, 0.3f});  // 4 cm deep
    members.back().movable = false;  // the far end stands against the course
    CrowdSolver solver;
    CrowdSettings once;
    once.passes = 1;
    solver.Solve(members, once);
    EXPECT_EQ(members.back().centre.z, 9 * 0.46f);
    for (size_t i = 0; i + 1 < members.size(); ++i)
        EXPECT_GE(members[i + 1].centre.z - members[i].centre.z, 0.5f - 1e-4f) << i;
    EXPECT_NEAR(members.front().centre.z, 9 * 0.46f - 9 * 0.5f, 1e-4f) << "the whole overlap went backwards";
}

TEST_F(CrowdTest, RaysHitPeople) {
    Ground();
    Person("person", {0, 0, 5}, false);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Ray({0, 0.5f, 0}, {0, 0, 1}), 100.0f, QueryTriggers::Collide, hit));
    EXPECT_EQ(hit.gameObject->name(), "person");
    EXPECT_NEAR(hit.distance, 5 - kRadius, 1e-3f);
}

// The solver alone: members of a crowd in a fixed cell grid find exactly the pairs a check of every pair
// finds, also across cells, and odd input (members on one spot, far away, not a number) neither crashes
// nor spreads.
TEST(CrowdSolver, FindsTheSamePairsAsCheckingEveryPair) {
    using namespace engine::physics_detail;
    std::vector<CrowdMember> members;
    for (int i = 0; i < 400; ++i) {
        const float x = std::fmod(i * 0.37f, 7.0f), z = std::fmod(i * 0.61f, 5.0f);
        members.push_back({{x, 0.55f + (i % 7) * 0.2f, z}, 0.2f + (i % 3) * 0.05f, 0.3f});
    }
    members.push_back({{1e9f, 0, 0}, 0.25f, 0.3f});
    members.push_back({{NAN, 0, 0}, 0.25f, 0.3f});
    members.push_back({{2, 0.55f, 2}, 0.25f, 0.3f});
    members.push_back({{2, 0.55f, 2}, 0.25f, 0.3f});  // on the same spot as the one before
    const std::vector<CrowdMember> before = members;
    CrowdSolver solver;
    CrowdSettings once;
    once.passes = 1;
    once.recovery = 0.0f;  // find the pairs, move nobody
    solver.Solve(members, once);
    int expected = 0;
    for (size_t i = 0; i < before.size(); ++i)
        for (size_t j = i + 1; j < before.size(); ++j) {
            glm::vec3 d = before[i].centre - before[j].centre;
            const float gap = std::abs(d.y) - before[i].halfHeight - before[j].halfHeight;
            d.y = gap > 0 ? gap : 0.0f;
            if (glm::length(d) - before[i].radius - before[j].radius <= once.touchMargin) ++expected;
        }
    EXPECT_EQ(static_cast<int>(solver.touches().size()), expected);

    solver.Solve(members);  // and now apart
    const CrowdMember& x = members[members.size() - 2];
    const CrowdMember& y = members.back();
    EXPECT_GT(glm::length(x.centre - y.centre), 0.3f) << "two on one spot are moved apart";
    EXPECT_EQ(members[members.size() - 4].centre.x, 1e9f);
}

}  // namespace

// A pile pressed along a lane between two thin walls by a block sliding into it (a target the crowd drives
// back), while the people keep walking the other way: the pile's push moves some members further in one
// step than a wall is thick, and the course must send them back to the lane, not out on the far side.
struct PressedPile {
    const char* name;
    float blockSpeed;  // m/s along -z
};
void PrintTo(const PressedPile& p, std::ostream* os) {
    *os << p.name;
}
class CrowdPressedAlongWalls : public CrowdTest, public ::testing::WithParamInterface<PressedPile> {};

TEST_P(CrowdPressedAlongWalls, APilePressedAlongThinWallsStaysBetweenThem) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 100});
    Box("wallLeft", {-5.25f, 0.5f, 0}, {0.5f, 1.4f, 100});
    Box("wallRight", {5.25f, 0.5f, 0}, {0.5f, 1.4f, 100});
    SceneObject* block = Box("block", {0, 0.5f, 8}, {10, 1.4f, 2.4f}, Body::Kinematic);
    std::vector<SceneObject*> people;
    for (int row = 0; row < 30; ++row)
        for (int i = 0; i < 16; ++i) {
            SceneObject* p = Person("p", {(i - 7.5f) * 0.6f, 0.0f, 5.0f - row * 0.6f}, false);
            p->AddComponent<Converger>()->goal = {0.0f, 0.0f, 40.0f};
            people.push_back(p);
        }
    int outside = 0;
    for (int step = 0; step < 600 && outside == 0; ++step) {
        block->transform().SetPosition({0, 0.5f, 8 - step * GetParam().blockSpeed * Time::kFixedDeltaTime});
        Steps(1);
        for (SceneObject* p : people) {
            const glm::vec3 at = p->transform().position();
            if (std::abs(at.x) < 5.0f) continue;
            ADD_FAILURE() << "a person stands in or beyond a wall at step " << step << ": " << at.x << ", "
                          << at.z;
            ++outside;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, CrowdPressedAlongWalls,
                         ::testing::Values(PressedPile{"Slow", 1.0f}, PressedPile{"Fast", 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A person leaving the crowd (or built again in it) while the others drift on. The crowd keeps its
// members side by side and the last one takes a leaver's place: nobody may take over another's motion
// or contacts on the way.
enum class Leaving { DisableBody, DisableCollider, Deactivate, Destroy, FreeRotation, Grow, TurnKinematic };
enum class Then { DriftsOn, StandsStill, Gone };
struct LeaveCase {
    const char* name;
    Leaving how;
    Then leaver;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}
class CrowdLeaving : public CrowdTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CrowdLeaving, OthersKeepTheirOwnMotionAndContacts) {
    const LeaveCase& c = GetParam();
    // Floating people (no gravity, no ground): p0 alone, the pairs p1-p2 and p4-p5 side by side and
    // drifting together, p3 alone; p0 joined first and leaves, p5 joined last.
    const struct {
        glm::vec3 at;
        float speed;  // m/s along x
    } starts[] = {{{0, 0, 0}, 0.5f}, {{0, 0, 3}, 0.2f}, {{0.5f, 0, 3}, 0.2f},
                  {{0, 0, 6}, 0.3f}, {{0, 0, 9}, 0.4f}, {{0.5f, 0, 9}, 0.4f}};
    std::vector<Ref<SceneObject>> people;
    for (size_t i = 0; i < std::size(starts); ++i) {
        SceneObject* p = Person("p" + std::to_string(i), starts[i].at, false);
        p->GetComponent<Rigidbody>()->SetUseGravity(false);
        people.emplace_back(p);
    }
    Steps(1);
    for (size_t i = 0; i < people.size(); ++i)
        people[i]->GetComponent<Rigidbody>()->SetVelocity({starts[i].speed, 0, 0});
    Steps(5);
    ASSERT_EQ(Count("p1 hit p2"), 1);
    ASSERT_EQ(Count("p4 hit p5"), 1);

    SceneObject* leaver = people[0].get();
    switch (c.how) {
        case Leaving::DisableBody:
            leaver->GetComponent<Rigidbody>()->SetEnabled(false);
            break;
        case Leaving::DisableCollider:
            leaver->GetComponent<CapsuleCollider>()->SetEnabled(false);
            break;
        case Leaving::Deactivate:
            leaver->SetActive(false);
            break;
        case Leaving::Destroy:
            Destroy(leaver);
            break;
        case Leaving::FreeRotation:
            leaver->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::None);
            break;
        case Leaving::Grow:
            leaver->transform().SetLocalScale(glm::vec3(1.5f));
            break;
        case Leaving::TurnKinematic:
            leaver->GetComponent<Rigidbody>()->SetKinematic(true);
            break;
    }
    Steps(1);
    // Everybody left is given a new speed (twice the old one) after the leaver went.
    for (size_t i = 1; i < people.size(); ++i)
        people[i]->GetComponent<Rigidbody>()->SetVelocity({2 * starts[i].speed, 0, 0});
    std::vector<float> xs;
    for (const auto& p : people) xs.push_back(p ? p->transform().position().x : 0.0f);
    constexpr int kSteps = 25;
    Steps(kSteps);
    const float seconds = kSteps * Time::kFixedDeltaTime;

    for (size_t i = 1; i < people.size(); ++i) {
        SCOPED_TRACE(people[i]->name());
        EXPECT_NEAR(people[i]->GetComponent<Rigidbody>()->velocity().x, 2 * starts[i].speed, 1e-4f);
        EXPECT_NEAR(people[i]->transform().position().x, xs[i] + 2 * starts[i].speed * seconds, 1e-3f);
    }
    EXPECT_EQ(Count("p1 hit p2"), 1) << "a pair in touch stays in touch";
    EXPECT_EQ(Count("p4 hit p5"), 1);
    EXPECT_EQ(Count("p5 hit p4"), 1);
    switch (c.leaver) {
        case Then::DriftsOn:
            EXPECT_NEAR(leaver->GetComponent<Rigidbody>()->velocity().x, starts[0].speed, 1e-4f);
            EXPECT_NEAR(leaver->transform().position().x, xs[0] + starts[0].speed * seconds, 1e-3f);
            break;
        case Then::StandsStill:
            EXPECT_EQ(leaver->transform().position().x, xs[0]);
            break;
        case Then::Gone:
            EXPECT_FALSE(people[0]);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CrowdLeaving,
    ::testing::Values(LeaveCase{"DisableBody", Leaving::DisableBody, Then::StandsStill},
                      LeaveCase{"DisableCollider", Leaving::DisableCollider, Then::StandsStill},
                      LeaveCase{"Deactivate", Leaving::Deactivate, Then::StandsStill},
                      LeaveCase{"Destroy", Leaving::Destroy, Then::Gone},
                      LeaveCase{"FreeRotation", Leaving::FreeRotation, Then::DriftsOn},
                      LeaveCase{"Grow", Leaving::Grow, Then::DriftsOn},
                      LeaveCase{"TurnKinematic", Leaving::TurnKinematic, Then::StandsStill}),
    [](const auto& info) { return std::string(info.param.name); });

// Callbacks take people out of the crowd while a step's contacts are being delivered: every contact of
// that step still arrives, and a pair standing in touch elsewhere (joined last, so it moves into the
// places the others leave) does not report again.
enum class Reacting { DestroyOther, DeactivateOther, DisableOtherBody, OtherTurnsKinematic };
struct ReactCase {
    const char* name;
    Reacting how;
};
void PrintTo(const ReactCase& c, std::ostream* os) {
    *os << c.name;
}

class TakesOut : public Component {
public:
    explicit TakesOut(Reacting how) : how_(how) {}
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        switch (how_) {
            case Reacting::DestroyOther:
                Destroy(c.gameObject);
                break;
            case Reacting::DeactivateOther:
                c.gameObject->SetActive(false);
                break;
            case Reacting::DisableOtherBody:
                c.rigidbody->SetEnabled(false);
                break;
            case Reacting::OtherTurnsKinematic:
                c.rigidbody->SetKinematic(true);
                break;
        }
    }
    int calls = 0;

private:
    Reacting how_;
};

class CrowdTakenOut : public CrowdTest, public ::testing::WithParamInterface<ReactCase> {};

TEST_P(CrowdTakenOut, WhileContactsAreDeliveredEveryContactOfTheStepArrives) {
    SceneObject* wall = Box("wall", {0, 0.5f, 1.0f}, {10, 1, 0.5f});
    auto* takesOut = wall->AddComponent<TakesOut>(GetParam().how);
    for (int i = 0; i < 5; ++i) {
        SceneObject* p = Person("p" + std::to_string(i), {(i - 2) * 0.6f, 0, 0});
        p->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    for (const char* name : {"a", "b"}) {
        SceneObject* p = Person(name, {name[0] == 'a' ? 10.0f : 10.5f, 0, 0}, false);
        p->GetComponent<Rigidbody>()->SetUseGravity(false);
    }
    Steps(30);  // the row reaches the wall in one step, all five at once
    EXPECT_EQ(takesOut->calls, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Count("wall hit p" + std::to_string(i)), 1) << i;
    EXPECT_EQ(Count("a hit b"), 1);
    EXPECT_EQ(Count("b hit a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Reactions, CrowdTakenOut,
                         ::testing::Values(ReactCase{"DestroyOther", Reacting::DestroyOther},
                                           ReactCase{"DeactivateOther", Reacting::DeactivateOther},
                                           ReactCase{"DisableOtherBody", Reacting::DisableOtherBody},
                                           ReactCase{"OtherTurnsKinematic", Reacting::OtherTurnsKinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

// What each call of a pair that began hands its receiver: the other side's collider, body, object and
// transform, its own collider, the other's velocity relative to its own and normals towards itself.
class CallRecorder : public Component {
public:
    struct Call {
        std::string other;
        bool collider, rigidbody, transform, thisCollider;
        glm::vec3 relativeVelocity;
        float normalTowardsSelf;  // dot of the first normal with the direction from the other to this
    };
    void OnCollisionEnter(const Collision& c) override {
        Rigidbody* otherBody = c.collider->attachedRigidbody();
        calls.push_back({c.gameObject->name(), c.collider == c.gameObject->GetComponent<Collider>(),
                         c.rigidbody == otherBody, c.transform == &c.gameObject->transform(),
                         c.thisCollider == gameObject().GetComponent<Collider>() ||
                             c.thisCollider->attachedRigidbody() == gameObject().GetComponent<Rigidbody>(),
                         c.relativeVelocity,
                         glm::dot(c.GetContact(0).normal,
                                  transform().position() - c.gameObject->transform().position())});
    }
    std::vector<Call> calls;
};

struct SidesCase {
    const char* name;
    bool bulletPair;  // a ball and the ground in Bullet; otherwise a person meeting a person or a wall
    bool wall;
};
void PrintTo(const SidesCase& c, std::ostream* os) {
    *os << c.name;
}
class CallsNameTheOtherSide : public CrowdTest, public ::testing::WithParamInterface<SidesCase> {};

TEST_P(CallsNameTheOtherSide, EachSideGetsTheOtherSideAndItsOwnCollider) {
    const SidesCase& c = GetParam();
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    if (c.bulletPair) {
        first = Ground();
        second = Sphere("ball", {0, 1.0f, 0}, 0.5f, Body::Dynamic);
    } else {
        first = c.wall ? Box("wall", {0, 0.5f, 1.0f}, {4, 1, 0.5f}) : Person("standing", {0, 0, 1.0f}, false);
        second = Person("walker", {0, 0, 0}, false);
        for (SceneObject* o : {first, second})
            if (auto* rb = o->GetComponent<Rigidbody>()) rb->SetUseGravity(false);
        second->GetComponent<Rigidbody>()->SetVelocity({0, 0, 2.0f});
    }
    auto* one = first->AddComponent<CallRecorder>();
    auto* two = second->AddComponent<CallRecorder>();
    Steps(60);
    ASSERT_EQ(one->calls.size(), 1u);
    ASSERT_EQ(two->calls.size(), 1u);
    const CallRecorder::Call& a = one->calls[0];
    const CallRecorder::Call& b = two->calls[0];
    EXPECT_EQ(a.other, second->name());
    EXPECT_EQ(b.other, first->name());
    for (const CallRecorder::Call* call : {&a, &b}) {
        EXPECT_TRUE(call->collider && call->rigidbody && call->transform && call->thisCollider)
            << call->other;
        EXPECT_GT(call->normalTowardsSelf, 0.0f) << call->other;
    }
    EXPECT_EQ(a.relativeVelocity, -b.relativeVelocity);
    // Velocities are the step's, after it met the course (which stops motion into it); a walker meeting a
    // person still comes at it.
    if (!c.bulletPair && !c.wall) {
        const glm::vec3 toFirst = first->transform().position() - second->transform().position();
        EXPECT_GT(glm::dot(a.relativeVelocity, toFirst), 0.0f) << "the other side comes at the first";
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, CallsNameTheOtherSide,
                         ::testing::Values(SidesCase{"BallOnGround", true, false},
                                           SidesCase{"PersonMeetsPerson", false, false},
                                           SidesCase{"PersonMeetsWall", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A callback that frees objects at once (as a scene load does, before the step's deliveries are over):
// what is gone gets no more calls and is not named in any; everybody else still gets theirs, in order.
enum class Frees { TheOther, Itself, TheNextPerson };
struct FreeCase {
    const char* name;
    Frees what;
    std::vector<std::string> journal;
};
void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << c.name;
}

class FreesAtOnce : public Component {
public:
    FreesAtOnce(Frees what, std::vector<Ref<SceneObject>>* people) : what_(what), people_(people) {}
    void OnCollisionEnter(const Collision& c) override {
        SceneObject* doomed = c.gameObject;
        if (what_ == Frees::Itself) doomed = &gameObject();
        if (what_ == Frees::TheNextPerson) {
            doomed = nullptr;
            for (size_t i = 0; i + 1 < people_->size(); ++i)
                if ((*people_)[i] == c.gameObject) doomed = (*people_)[i + 1].get();
        }
        if (!doomed) return;
        Scene& s = scene();
        Destroy(doomed);
        s.RemoveDestroyed();
    }

private:
    Frees what_;
    std::vector<Ref<SceneObject>>* people_;
};

class CrowdFreedAtOnce : public CrowdTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(CrowdFreedAtOnce, WhatIsFreedGetsNoMoreCallsAndTheRestArriveInOrder) {
    SceneObject* enemy = Box("enemy", {0, 0, 0}, {8, 1, 2});
    std::vector<Ref<SceneObject>> people;
    enemy->AddComponent<FreesAtOnce>(GetParam().what, &people);
    // Three people standing on the enemy, landing in the same step.
    for (int i = 0; i < 3; ++i)
        people.emplace_back(Person("p" + std::to_string(i), {-2.0f + 2.0f * i, 0.5f, 0}, false));
    Steps(10);
    EXPECT_EQ(journal, GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, CrowdFreedAtOnce,
    ::testing::Values(FreeCase{"TheOther", Frees::TheOther, {"enemy hit p0", "enemy hit p1", "enemy hit p2"}},
                      FreeCase{"Itself", Frees::Itself, {"enemy hit p0"}},
                      FreeCase{"TheNextPerson",
                               Frees::TheNextPerson,
                               {"enemy hit p0", "p0 hit enemy", "enemy hit p2", "p2 hit enemy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The crowd's set of pairs in touch: every key inserted is found, a second insert of one is refused, a
// reset empties it, and a reset for more keys than it has room for makes room.
TEST(CrowdKeySet, FindsWhatWasInsertedAndNothingElse) {
    using engine::physics_detail::KeySet;
    const struct {
        const char* name;
        size_t keys;
        uint64_t stride;  // keys are 1, 1 + stride, 1 + 2 stride, ...
    } cases[] = {
        {"few", 10, 1}, {"more than the first room", 5000, 7}, {"all at one home slot", 600, 1ull << 44}};
    KeySet set;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set.Reset(c.keys);
        for (size_t i = 0; i < c.keys; ++i) EXPECT_TRUE(set.Insert(1 + i * c.stride));
        EXPECT_FALSE(set.Insert(1));
        EXPECT_EQ(set.size(), c.keys);
        for (size_t i = 0; i < c.keys; ++i) ASSERT_TRUE(set.Contains(1 + i * c.stride)) << i;
        EXPECT_FALSE(set.Contains(2 + (c.keys + 1) * c.stride));
    }
    set.Reset(1);
    EXPECT_FALSE(set.Contains(1));
    EXPECT_EQ(set.size(), 0u);
}
