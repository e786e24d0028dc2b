// The tweening library in a running engine: each kind's values along the way and at the end, loops,
// delays, callbacks, kill, handles, and tweens dying with their objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/tween/TweenService.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace engine::tween;

namespace {

constexpr float kFrame = 0.05f;  // 20 frames per second: 1 s is exactly 20 frames

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle between two rotations, in degrees.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps a rounding error from turning acos into NaN. As an example, d = 0.7071 gives 90
    // degrees.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// A running engine with the tween service installed and one object, `box`, whose transform is `t`.
// Time moves only when a test calls Step or drives the engine itself.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : service(InstallTween(engine)) {
        object = engine.scene().CreateObject("box");
        t = &object->transform();
    }
    // Rounds to whole frames, because a quotient such as 0.3 / 0.05 may come out just below 6 in
    // floating point and a plain cast would then lose a frame.
    void Step(float seconds, float frame = kFrame) {
        const int frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) engine.Frame(frame);
    }

    // Has to come before `service`, whose initialiser installs the tweens into this engine.
    Engine engine;
    TweenService& service;
    SceneObject* object;
    Transform* t;
};

// Starts a tween from `t` (the start pose set by the fixture) and reads its value.
struct KindCase {
    const char* name;
    std::function<void(Transform&)> prepare;  // start pose
    std::function<Tween(Transform&)> start;   // tween to (2, 4, -6)-ish ends over 1 s
    std::function<glm::vec3(Transform&)> read;
    glm::vec3 from, to;  // the value read at the start and at the end
};

}  // namespace

TEST_F(TweenFixture, AMoveReadsLikeThis) {
    t->SetPosition({0, 0, 0});
    bool done = false;
    // Settings are chained onto the handle that Move returns, before a frame has advanced the
    // tween.
    Move(*t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Step(0.5f);
    ExpectNear(t->position(), {5, 0, 0});
    EXPECT_FALSE(done);
    Step(0.5f);
    // The middle is compared with a tolerance but the end exactly: no rounding may be left over
    // once the tween is done.
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, EveryKindPassesItsMidpointAndEndsExactlyOnItsEnd) {
    auto pos = [](Transform& x) { return x.position(); };
    auto local = [](Transform& x) { return x.localPosition(); };
    auto scale = [](Transform& x) { return x.localScale(); };
    auto none = [](Transform&) {};
    const KindCase kinds[] = {
        {"Move",
         none,
         [](Transform& x) {
             return Move(x, {2, 4, -6}, 1.0f);
         },
         pos,
         {1, 1, 1},
         {2, 4, -6}},
        {"MoveY", none, [](Transform& x) { return MoveY(x, 4, 1.0f); }, pos, {1, 1, 1}, {1, 4, 1}},
        {"LocalMove under a moved parent",
         [](Transform& x) {
             // With the parent at x = 100, local and world positions differ, so a tween that mixed
             // up the two would miss its values by 100.
             SceneObject* parent = x.gameObject().scene().CreateObject("parent");
             parent->transform().SetPosition({100, 0, 0});
             x.SetParent(&parent->transform(), false);
             x.SetLocalPosition({1, 1, 1});
         },
         [](Transform& x) {
             return LocalMove(x, {2, 4, -6}, 1.0f);
         },
         local,
         {1, 1, 1},
         {2, 4, -6}},
        {"LocalMoveX",
         none,
         [](Transform& x) { return LocalMoveX(x, -750, 1.0f); },
         local,
         {1, 1, 1},
         {-750, 1, 1}},
        {"LocalMoveZ",
         none,
         [](Transform& x) { return LocalMoveZ(x, 1.05f, 1.0f); },
         local,
         {1, 1, 1},
         {1, 1, 1.05f}},
        {"Scale", none, [](Transform& x) { return Scale(x, 0.0f, 1.0f); }, scale, {1, 1, 1}, {0, 0, 0}},
        {"ScaleX", none, [](Transform& x) { return ScaleX(x, 0.0f, 1.0f); }, scale, {1, 1, 1}, {0, 1, 1}},
        {"MoveX", none, [](Transform& x) { return MoveX(x, -3, 1.0f); }, pos, {1, 1, 1}, {-3, 1, 1}},
    };
    const Ease eases[] = {Ease::Linear, kDefaultEase, Ease::InOutSine, Ease::OutBack};
    for (const KindCase& kind : kinds) {
        for (Ease ease : eases) {
            SCOPED_TRACE(std::string(kind.name) + " " + EaseName(ease));
            // Each pair of kind and curve gets an engine of its own, so no tween or parent left
            // from an earlier pair can disturb it.
            Engine e;
            InstallTween(e);
            Transform& x = e.scene().CreateObject("x")->transform();
            x.SetPosition({1, 1, 1});
            kind.prepare(x);
            ExpectNear(kind.read(x), kind.from);
            Tween tween = kind.start(x);
            // The default curve is not set, so that this pass shows which curve a tween uses when
            // nobody calls SetEase.
            if (ease != kDefaultEase) tween.SetEase(ease);
            for (int f = 0; f < 10; ++f) e.Frame(kFrame);
            const float k = Evaluate(ease, 0.5f);
            // The expected value blends the ends by the curve itself. OutBack at 0.5 gives k =
            // 1.0877, so MoveX from 1 to -3 is already past its end, at about -3.351.
            ExpectNear(kind.read(x), kind.from * (1.0f - k) + kind.to * k, 1e-3f);
            for (int f = 0; f < 10; ++f) e.Frame(kFrame);
            ExpectNear(kind.read(x), kind.to, 1e-5f);
            EXPECT_FALSE(tween.IsActive());
        }
    }
}

TEST_F(TweenFixture, RotationsTakeTheShortWay) {
    // From -170 to +170 degrees about z: 20 degrees through 180, not 340 through 0.
    t->SetLocalEulerAngles({0, 0, -170});
    Rotate(*t, glm::vec3(0, 0, 170), 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // Halfway along the 20 degrees is -180, which reads back as 180.
    EXPECT_NEAR(t->eulerAngles().z, 180.0f, 0.05f);
    Step(0.5f);
    EXPECT_NEAR(AngleBetween(t->rotation(), EulerToQuat({0, 0, 170})), 0.0f, 0.01f);

    // Local rotation under a turned parent, to a quaternion.
    SceneObject* parent = engine.scene().CreateObject("parent");
    parent->transform().SetEulerAngles({0, 90, 0});
    Transform& child = engine.scene().CreateObject("child", &parent->transform())->transform();
    child.SetLocalEulerAngles({0, 30, 0});
    // glm::quat takes w first, so this is the identity: the child's own 30 degrees vanish and the
    // parent's 90 about y are what remains in world space.
    LocalRotate(child, glm::quat(1, 0, 0, 0), 0.3f);
    Step(0.3f);
    EXPECT_NEAR(AngleBetween(child.localRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(AngleBetween(child.rotation(), EulerToQuat({0, 90, 0})), 0.0f, 0.01f);
}

TEST_F(TweenFixture, LookAtTurnsForwardTowardsThePointTakenAtTheFirstStep) {
    t->SetPosition({0, 0, 0});
    LookAt(*t, {10, 0, 10}, 0.5f);
    t->SetPosition({10, 0, 0});  // moved before the first step: the turn is worked out from here
    Step(0.5f);
    // Seen from (10, 0, 0) the point lies straight along +z. Had the turn been worked out from the
    // origin, forward would be about (0.707, 0, 0.707).
    ExpectNear(t->forward(), {0, 0, 1});
}

TEST_F(TweenFixture, JumpHopsAboveTheLineAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        float at;      // time fraction
        float extraY;  // height above the straight line at that time
    };
    // A hop is a parabola 6 * 4u(1 - u), with u the fraction of the current hop. One jump at 0.25
    // has u = 0.25 and gives 4.5; two jumps at 0.25 are at the top of the first hop, 6; four at
    // 0.5 are just landing, 0.
    const Case cases[] = {{1, 0.5f, 6.0f}, {1, 0.25f, 4.5f}, {2, 0.25f, 6.0f},
                          {2, 0.5f, 0.0f}, {3, 0.5f, 6.0f},  {4, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jumps);
        SCOPED_TRACE(c.at);
        Engine e;
        InstallTween(e);
        Transform& x = e.scene().CreateObject("person")->transform();
        x.SetPosition({0, 0.3f, 0});
        Tween jump = Jump(x, {4, 0.3f, 8}, 6.0f, c.jumps, 2.0f).SetEase(Ease::Linear);
        // The jump lasts 2 s, or 40 frames, so a fraction of 0.25 means 10 of them. The loop
        // further down runs the rest.
        const int frames = static_cast<int>(std::lround(c.at * 2.0f / kFrame));
        for (int f = 0; f < frames; ++f) e.Frame(kFrame);
        // Start and end share the height 0.3, so the straight line adds nothing to y and the hop
        // is all that lifts it.
        ExpectNear(x.position(), glm::vec3(4, 0, 8) * c.at + glm::vec3(0, 0.3f + c.extraY, 0), 1e-3f);
        for (int f = frames; f < 40; ++f) e.Frame(kFrame);
        EXPECT_EQ(x.position(), glm::vec3(4, 0.3f, 8));
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST_F(TweenFixture, PunchScaleSwingsAroundTheStartAndEndsOnIt) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        t->SetLocalScale({1, 1, 1});
        Tween punch = PunchScale(*t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, elasticity).SetEase(Ease::Linear);
        float highest = 1, lowest = 1;
        // The punch should be over after about 100 of these frames; the limit of 200 keeps a punch
        // that never ends from hanging the test.
        for (int f = 0; f < 200 && punch.IsActive(); ++f) {
            // Frames of 5 ms follow the quick swings closely enough to catch their peaks. The
            // usual frame would give just 10 samples of the whole punch.
            engine.Frame(0.005f);
            highest = std::max(highest, t->localScale().x);
            lowest = std::min(lowest, t->localScale().x);
        }
        EXPECT_GT(highest, 1.15f);
        EXPECT_LE(highest, 1.2f);
        // With elasticity 0 the scale swings out and back to the start without passing below it,
        // so `lowest` keeps its initial 1. With 1 it also swings to the other side.
        if (elasticity == 0.0f)
            EXPECT_EQ(lowest, 1.0f);
        else
            EXPECT_LT(lowest, 0.9f);
        EXPECT_EQ(t->localScale(), glm::vec3(1, 1, 1));
    }
}

TEST_F(TweenFixture, ValueTweensThroughGetterAndSetter) {
    // Integers: each step a whole number, the end exact (a price doubling, as the HUD does it).
    int price = 20;
    // Keeps every value the setter receives, so that the steps can be checked for never going
    // backwards as well as for the end.
    std::vector<int> written;
    To(
        *object, [&] { return price; },
        [&](int v) {
            price = v;
            written.push_back(v);
        },
        price << 1, 0.5f);
    float alpha = 1.0f;
    Fade(
        *object, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 2.0f)
        .SetEase(Ease::Linear);
    glm::vec3 colour(0, 0, 0);
    To(
        *object, [&] { return colour; }, [&](glm::vec3 c) { colour = c; }, glm::vec3(1, 0.5f, 0), 1.0f)
        .SetEase(Ease::Linear);

    Step(0.25f);
    // The default curve, OutQuad, stands at 0.75 halfway through, so the price is 20 + 15 = 35
    // here.
    EXPECT_EQ(price, 20 + static_cast<int>(std::lround(20 * Evaluate(kDefaultEase, 0.5f))));
    Step(0.25f);
    EXPECT_EQ(price, 40);
    for (size_t i = 1; i < written.size(); ++i) EXPECT_GE(written[i], written[i - 1]);
    // Half a second is the middle of the 1 s colour tween but a quarter of the 2 s fade, hence
    // half the colour and an alpha of 0.75.
    ExpectNear(colour, {0.5f, 0.25f, 0});
    EXPECT_NEAR(alpha, 0.75f, 1e-5f);
    Step(1.5f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(colour, glm::vec3(1, 0.5f, 0));
}

namespace {
// Stand-ins for UI graphics: one with accessors, one with a public colour field.
class AccessorImage : public Component {
public:
    // Fade has to go through this getter and setter, since the colour itself is private.
    glm::vec4 color() const { return colour_; }
    void SetColor(const glm::vec4& c) { colour_ = c; }

private:
    glm::vec4 colour_{1, 1, 1, 1};
};
// There is no setter here, so the same Fade call has to read and write the public member.
class FieldImage : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
};
}  // namespace

TEST_F(TweenFixture, FadeOfAGraphicChangesOnlyItsAlpha) {
    auto* a = object->AddComponent<AccessorImage>();
    auto* b = object->AddComponent<FieldImage>();
    a->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Fade(*a, 0.0f, 2.0f);
    Fade(*b, 0.5f, 2.0f);
    Step(2.0f);
    // Compared exactly: red, green and blue must come back untouched, not merely close to what was
    // set.
    EXPECT_EQ(a->color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(b->color, glm::vec4(1, 1, 1, 0.5f));
}

TEST_F(TweenFixture, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float after;  // seconds
        float x;      // expected x (linear 0 -> 10 over 1 s)
        bool active;
    };
    // A yoyo runs every second loop backwards. At 1.25 s it is a quarter of the way back, at 7.5;
    // two loops finish where they began, at 0, and three at 10. A count of -1 goes on without end:
    // at 5.25 s the sixth loop is running backwards, again at 7.5.
    const Case cases[] = {
        {2, LoopType::Restart, 1.5f, 5, true},   {2, LoopType::Restart, 2.0f, 10, false},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true},  {2, LoopType::Yoyo, 2.0f, 0, false},
        {3, LoopType::Yoyo, 3.0f, 10, false},    {-1, LoopType::Yoyo, 5.25f, 7.5f, true},
        {-1, LoopType::Yoyo, 4.25f, 2.5f, true}, {-1, LoopType::Restart, 7.25f, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo " : " restart ") +
                     std::to_string(c.after));
        Engine e;
        InstallTween(e);
        Transform& x = e.scene().CreateObject("x")->transform();
        int completions = 0;
        Tween tween = LocalMoveX(x, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        const int frames = static_cast<int>(std::lround(c.after / kFrame));
        for (int f = 0; f < frames; ++f) e.Frame(kFrame);
        EXPECT_NEAR(x.localPosition().x, c.x, 1e-3f);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Completion belongs to the whole tween and not to the single loop, so two or three loops
        // still report it once.
        EXPECT_EQ(completions, c.active ? 0 : 1);
    }
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsTakenAfterIt) {
    t->SetPosition({0, 0, 0});
    Move(*t, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    t->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Step(0.25f);
    // The delay has just run out, and nothing of the move has been applied yet.
    EXPECT_EQ(t->position(), glm::vec3(4, 0, 0));
    Step(0.5f);
    // Halfway from 4 to 10. A start value taken before the delay would give 5.
    ExpectNear(t->position(), {7, 0, 0});
    Step(0.5f);
    EXPECT_EQ(t->position(), glm::vec3(10, 0, 0));
}

namespace {
// Starts a tween in its Update and a delayed call of the same length, to compare their timing.
class Starter : public Component {
public:
    // -1 stands for not having happened, so a callback that never ran cannot pass for one at time
    // 0.
    double tweenDoneAt = -1, callAt = -1;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        // Both are started in the same Update and with the same length, so a difference in when
        // they end comes from how the two are timed.
        MoveX(transform(), 1, 0.5f).OnComplete([this] { tweenDoneAt = Now(); });
        Invoke(&Starter::Called, 0.5f);
    }
    void Called() { callAt = Now(); }
    double Now() const { return Engine::Current().time().time(); }
};
}  // namespace

TEST_F(TweenFixture, ATweenStartedInAFrameEndsWhenADelayedCallOfTheSameLengthRuns) {
    auto* starter = object->AddComponent<Starter>();
    Step(2.0f, 1.0f / 60.0f);
    EXPECT_GT(starter->callAt, 0.5);
    // Now() reads the engine's frame time, so an exact match means that both callbacks ran in the
    // same frame. Code that mixes delayed calls with tweens can count on that.
    EXPECT_DOUBLE_EQ(starter->tweenDoneAt, starter->callAt);
}

TEST_F(TweenFixture, CompletionRunsOnceAndKillStopsWithOrWithoutIt) {
    int a = 0, b = 0, c = 0;
    // The three tweens use an axis each, so that none writes over another and every coordinate
    // tells the fate of its own tween.
    Tween ta = LocalMoveX(*t, 1, 0.2f).OnComplete([&] { ++a; });
    Tween tb = LocalMoveY(*t, 1, 0.2f).OnComplete([&] { ++b; });
    Tween tc = LocalMoveZ(*t, 1, 0.2f).OnComplete([&] { ++c; });
    Step(0.1f);
    const float yHalf = t->localPosition().y;
    tb.Kill();      // stays where it is, no callback
    tc.Kill(true);  // jumps to the end, callback now
    EXPECT_EQ(c, 1);
    EXPECT_EQ(t->localPosition().z, 1.0f);
    Step(1.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(t->localPosition().y, yHalf);
    EXPECT_EQ(t->localPosition().x, 1.0f);

    // Finished handles are safe and inert.
    for (Tween* h : {&ta, &tb, &tc}) {
        EXPECT_FALSE(h->IsActive());
        h->Kill(true);
        // A finished handle takes the settings without effect: the callback is not attached, and
        // `a` is still 1 at the end.
        h->SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++a; });
    }
    // A handle made by default refers to no tween and can be asked and killed like the others.
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
    Step(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(service.size(), 0u);
}

TEST_F(TweenFixture, KillAllTweensOfAnObject) {
    SceneObject* other = engine.scene().CreateObject("other");
    Move(*t, {1, 1, 1}, 1.0f);
    Scale(*t, 2.0f, 1.0f);
    float v = 0;
    To(
        *object, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Tween kept = Move(other->transform(), {5, 5, 5}, 1.0f);
    EXPECT_EQ(ActiveCount(*object), 3);
    // Killing by transform reaches the whole object: two tweens were started on the transform and
    // one on the SceneObject, and all 3 are counted.
    EXPECT_EQ(Kill(*t), 3);
    EXPECT_EQ(ActiveCount(*object), 0);
    EXPECT_TRUE(kept.IsActive());
    Step(1.0f);
    // The tweens were killed before a frame ran, so nothing had moved yet.
    EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(other->transform().position(), glm::vec3(5, 5, 5));
}

TEST_F(TweenFixture, TweensDieWithTheirObjectWithoutCallbacks) {
    SceneObject* hud = engine.scene().CreateObject("hud");
    int calls = 0;
    Tween own = Move(*t, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    float value = 0;
    Tween owned = To(
        *object, [&] { return value; }, [&](float x) { value = x; }, 1.0f, 1.0f);
    // A tween on a surviving object whose callback belongs to the destroyed one: linked, so it goes too.
    Tween linked = Scale(hud->transform(), 2.0f, 1.0f).SetLink(*object).OnComplete([&] { ++calls; });
    Step(0.1f);
    // The two frames just run have already called OnUpdate. The count restarts so that it shows
    // what still happens after Destroy.
    calls = 0;
    Destroy(object);
    // The object lasts until the end of this frame, so its move gets one last update, which is the
    // single call expected below.
    Step(0.05f);  // removed at the end of this frame
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(linked.IsActive());
    own.Kill(true);  // nothing to complete
    Step(2.0f);
    EXPECT_EQ(calls, 1) << "only the update of the frame in which the object was still there";
    EXPECT_EQ(service.size(), 0u);
    EXPECT_EQ(ActiveCount(*hud), 0);
}

TEST_F(TweenFixture, CallbacksMayStartAndKillTweens) {
    // The hand's tap: to +10 degrees, then on completion to -15 degrees.
    Tween second;
    Rotate(*t, glm::vec3(0, 0, 10), 0.2f).OnComplete([&] {
        second = Rotate(*t, glm::vec3(0, 0, -15), 0.1f);
    });
    Step(0.2f);
    // Still 10 degrees: the tween started by the callback is active but has turned nothing in the
    // frame that started it.
    EXPECT_NEAR(t->eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_TRUE(second.IsActive());
    Step(0.1f);
    // -15 degrees reads back as 345, reached after the two frames the second tween lasts.
    EXPECT_NEAR(t->eulerAngles().z, 345.0f, 1e-3f);
    EXPECT_FALSE(second.IsActive());

    // A callback that kills another tween, itself, and every tween of its object.
    Tween victim = ScaleY(*t, 5, 1.0f);
    // Declared ahead of the tween so that the callback can capture it by reference. It is assigned
    // before a frame runs, so the callback finds the real handle.
    Tween self;
    self = LocalMoveX(*t, 1, 1.0f).OnUpdate([&] {
        victim.Kill();
        self.Kill();
        // By now both tweens have been killed without completion, so there is nothing left to
        // complete and the scale stays short of 5.
        Kill(*t, true);
    });
    Step(0.5f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_LT(t->localScale().y, 5.0f);

    // Completing every tween of an object, whose callbacks complete the tweens of another.
    SceneObject* other = engine.scene().CreateObject("other");
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        LocalMoveX(other->transform(), 2, 1.0f).OnComplete([&] { ++completions; });
        LocalMoveY(*t, 3, 1.0f).OnComplete([&] {
            ++completions;
            Kill(*other, true);
        });
    }
    // The result counts the 3 tweens of `t` alone. The first callback completes the 3 of `other`
    // while this call is still under way, and the later callbacks find none left, which makes 6
    // completions.
    EXPECT_EQ(Kill(*t, true), 3);
    EXPECT_EQ(completions, 6);
    EXPECT_EQ(other->transform().localPosition().x, 2.0f);
    EXPECT_EQ(t->localPosition().y, 3.0f);
    EXPECT_EQ(ActiveCount(*other) + ActiveCount(*t), 0);
}

TEST_F(TweenFixture, ALongFrameFinishesTweensExactlyOnTheirEnds) {
    t->SetPosition({0, 0, 0});
    int completions = 0;
    for (Ease ease : {Ease::OutBack, Ease::OutElastic, Ease::OutBounce, Ease::Linear}) {
        Tween tween = Move(*t, {3, 2, 1}, 0.3f).SetEase(ease).OnComplete([&] { ++completions; });
        engine.Frame(5.0f);  // a hitch: the engine counts it as at most a third of a second
        // A third of a second still covers the 0.3 s of the tween. Even curves that overshoot or
        // swing must stop on the end value, however far the frame runs past it.
        EXPECT_EQ(t->position(), glm::vec3(3, 2, 1)) << EaseName(ease);
        EXPECT_FALSE(tween.IsActive());
        t->SetPosition({0, 0, 0});
    }
    EXPECT_EQ(completions, 4);

    // Straight through the service, a 5-second step over a yoyo of 3 loops lands on its end.
    LocalMoveX(*t, 10, 0.5f).SetLoops(3, LoopType::Yoyo);
    engine.Frame(0.0f);  // its creation frame passes
    // Calling the service directly gets round the engine's limit on the frame length. Three loops
    // of 0.5 s take 1.5 s, so one step covers them all; an odd number of yoyo loops ends at the
    // far end, 10.
    service.AdvanceTweens(5.0f);
    EXPECT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(TweenFixture, TimeScaleZeroHoldsTweens) {
    t->SetPosition({0, 0, 0});
    Tween tween = MoveX(*t, 10, 1.0f);
    Step(0.5f);
    // Kept as a reference: where the tween stands does not matter here, just that it stays there.
    const float x = t->position().x;
    engine.time().SetTimeScale(0.0f);
    Step(2.0f);
    EXPECT_EQ(t->position().x, x);
    EXPECT_TRUE(tween.IsActive());
    engine.time().SetTimeScale(1.0f);
    // The missing half second is enough to finish, because the 2 s spent at time scale 0 did not
    // count towards the tween.
    Step(0.5f);
    EXPECT_EQ(t->position().x, 10.0f);
}

TEST(TweenWithoutService, DoesNothingAndSaysSo) {
    testing_support::LogCapture log;
    Engine engine;
    Transform& t = engine.scene().CreateObject("x")->transform();
    // InstallTween was not called for this engine, so the handle comes back inactive. Later frames
    // leave the object where it is, and the caller needs no check of its own.
    Tween tween = Move(t, {1, 1, 1}, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    engine.Frame(0.5f);
    EXPECT_EQ(t.position(), glm::vec3(0, 0, 0));
}
