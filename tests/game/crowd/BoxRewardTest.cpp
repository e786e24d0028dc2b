// The reward box on the real game scene: the fill follows registered arrivals, one bounce at a time,
// and the decision's timeline: opened at D + 1 s, the bonus at D + 2 s, completed at D + 4 s; or
// completed at D + 1 s without opening when at most one registered person is left on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Content.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/balls/CourseWorld.h"
#include "game/core/MoneyManager.h"
#include "game/crowd/BoxReward.h"
#include "game/crowd/PeopleMove.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StartPanel.h"

using testing_support::Course;
using testing_support::CourseWorld;

namespace {

// The box at z = 10 (its front face at 8.4); the walk ends inside it.
Course BoxCourse() {
    return Course().Ground(-6, 30).Add("Box", "reward_box", {0, 0, 10}).End({0, 0, 10});
}

struct BoxWorld {
    CourseWorld world{BoxCourse()};
    game::BoxReward* box = world.Get<game::BoxReward>("Course/Box");

    // A registered person: walking into the box from `z` (just in front of it unless given), or standing
    // far away.
    game::PeopleBehavior* Registered(float x, bool walking = true, float z = 7.6f) {
        game::PeopleBehavior* p = world.Spawn(walking ? glm::vec3(x, 0, z) : glm::vec3(x, 0, -4));
        p->gameObject().GetComponent<game::PeopleMove>()->SetEnabled(walking);  // the pool may reuse one
        world.state().peopleFinal.emplace_back(&p->gameObject());
        return p;
    }
    float Fill() {
        return engine::Content::Get()
            .assets()
            .Load<engine::Material>("materials/reward_fill")
            ->GetFloat("Show");
    }
    bool Opened() { return box->gameObject().GetComponent<engine::Animator>()->enabled(); }
    bool Completed() { return game::StartPanel::Panel()->com->activeSelf(); }
    int Money() { return game::MoneyManager::Instance()->Money(); }
};

struct Timeline {
    double decided = -1, opened = -1, paid = -1, completed = -1;
    int bonus = 0;
    int arrivedAtDecision = 0;
};

Timeline Watch(BoxWorld& w, float seconds) {
    Timeline t;
    const int money = w.Money();
    w.world.game().StepUntil(
        [&] {
            const double now = w.world.game().time();
            if (t.decided < 0 && w.box->peopleNumber() > 0 && !w.box->isStart())
                t.decided = now, t.arrivedAtDecision = w.box->peopleNumber();
            if (t.opened < 0 && w.Opened()) t.opened = now;
            if (t.paid < 0 && w.Money() != money) t.paid = now, t.bonus = w.Money() - money;
            if (t.completed < 0 && w.Completed()) t.completed = now;
            return false;
        },
        seconds);
    return t;
}

}  // namespace

TEST(RewardBox, TheFillFollowsRegisteredArrivals) {
    BoxWorld w;
    w.world.state().number = 4;
    w.Registered(-3, false);  // on the way for the whole test
    w.Registered(3, false);
    game::PeopleBehavior* first = w.Registered(0);
    w.world.Hold(0.5f);
    EXPECT_TRUE(first->isBreak);  // everybody breaks on the box
    EXPECT_EQ(w.box->peopleNumber(), 1);
    EXPECT_FLOAT_EQ(w.Fill(), 2.5f);
    EXPECT_TRUE(w.box->isStart());
    EXPECT_EQ(w.world.state().peopleFinal.size(), 2u);
    // Someone who never passed a dye door breaks on the box too, but is not counted.
    game::PeopleBehavior* stranger = w.world.Spawn({1, 0, 7.6f});
    w.world.Hold(0.5f);
    EXPECT_TRUE(stranger->isBreak);
    EXPECT_EQ(w.box->peopleNumber(), 1);
    w.Registered(0);
    w.world.Hold(0.5f);
    EXPECT_EQ(w.box->peopleNumber(), 2);
    EXPECT_FLOAT_EQ(w.Fill(), 5.0f);
    // Two still on the way: the box keeps judging without a decision.
    w.world.Hold(1.0f);
    EXPECT_TRUE(w.box->isStart());
    EXPECT_FALSE(w.Completed());
}

TEST(RewardBox, AFullBoxOpensPaysAndCompletesOnItsTimeline) {
    BoxWorld w;
    w.world.state().number = 2;
    w.Registered(-0.6f);
    w.Registered(0.6f);
    // Both arrive within the same bounce: one bounce runs at a time.
    int mostBounces = 0;
    w.world.game().StepUntil(
        [&] {
            mostBounces = std::max(mostBounces, engine::tween::ActiveCount(w.box->transform()));
            return w.box->peopleNumber() == 2;
        },
        2.0f);
    ASSERT_EQ(w.box->peopleNumber(), 2);
    const Timeline t = Watch(w, 5.0f);
    EXPECT_EQ(mostBounces, 1);  // the second arrival only fills the colour
    ASSERT_GE(t.decided, 0);
    EXPECT_FLOAT_EQ(w.Fill(), 10.0f);
    EXPECT_NEAR(t.opened - t.decided, 1.0, 0.03);
    EXPECT_NEAR(t.paid - t.decided, 2.0, 0.03);
    EXPECT_NEAR(t.completed - t.decided, 4.0, 0.03);
    EXPECT_GE(t.bonus, 10);
    EXPECT_LE(t.bonus, 29);
}

TEST(RewardBox, WithAtMostOneRegisteredPersonLeftItCompletesWithoutOpening) {
    BoxWorld w;
    w.world.state().number = 3;
    w.Registered(-3, false);  // never arrives
    w.Registered(-0.6f);
    w.Registered(0.6f);
    const Timeline t = Watch(w, 3.0f);
    ASSERT_GE(t.decided, 0);
    EXPECT_NEAR(t.completed - t.decided, 1.0, 0.03);
    EXPECT_LT(t.opened, 0);
    EXPECT_LT(t.paid, 0);
}

TEST(RewardBox, TheDecisionFollowsWhoIsLeftOnTheWay) {
    // Registered people walking in one after another (1.6 m apart, 0.4 s at walking speed). The box
    // decides at the arrival that fills it, or at the one that leaves at most one registered person on
    // the way: that last one does not hold the box, even when it would have filled it.
    struct Case {
        const char* what;
        int expected;
        std::vector<float> from;  // where each registered person starts walking in
        bool opens;
        int arrivedAtDecision;
        bool lastBreaks = false;  // the last one breaks on its way (it stays registered)
    };
    const Case cases[] = {
        {"nobody expected: the first arrival", 0, {7.6f, 6.0f}, true, 1},
        {"every expected person in, one more behind", 3, {7.6f, 6.0f, 4.4f, 2.8f}, true, 3},
        {"the last expected person still walking in", 3, {7.6f, 6.0f, 4.4f}, false, 2},
        {"the last expected person breaks on the way", 3, {7.6f, 6.0f, 4.4f}, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld w;
        w.world.state().number = c.expected;
        game::PeopleBehavior* last = nullptr;
        for (const float z : c.from) last = w.Registered(0, true, z);
        if (c.lastBreaks) {
            w.world.game().Frame();
            last->SpillLiquid();
        }
        const Timeline t = Watch(w, 8.0f);
        ASSERT_GE(t.decided, 0);
        EXPECT_EQ(t.arrivedAtDecision, c.arrivedAtDecision);
        EXPECT_EQ(t.opened >= 0, c.opens);
        EXPECT_EQ(t.paid >= 0, c.opens);
        EXPECT_NEAR(t.completed - t.decided, c.opens ? 4.0 : 1.0, 0.03);
    }
}

TEST(RewardBox, NobodyExpectedOpensAtTheFirstJudgement) {
    BoxWorld w;
    w.world.state().number = 0;
    w.Registered(-3, false);
    w.Registered(3, false);
    w.Registered(-3.5f, false);
    w.Registered(3.5f, false);
    w.Registered(0);  // the first arrival; four registered still away, so the first judgement is at 5 s
    const Timeline t = Watch(w, 10.0f);
    ASSERT_GE(t.decided, 0);
    EXPECT_NEAR(t.opened - t.decided, 1.0, 0.03);
    EXPECT_NEAR(t.completed - t.decided, 4.0, 0.03);
}

TEST(RewardBox, RegistrationsLastUntilTheNextLevelLoad) {
    // Within a level an entry leaves the registry only at the box (one entry an arrival) or at an
    // enemy: a person who broke on a hazard past the door stays registered, and one registered at two
    // doors keeps its second entry after it reached the box. The next level starts with none of them,
    // so its box does not wait for people of this one.
    BoxWorld w;
    game::PeopleBehavior* broken = w.Registered(-3, false);
    game::PeopleBehavior* twice = w.Registered(0);
    w.world.state().peopleFinal.emplace_back(&twice->gameObject());  // through two doors
    w.Registered(3, false);
    w.world.game().Frame();
    broken->SpillLiquid();
    w.world.Hold(3.0f);  // the splash fades and the pool takes the broken person back
    ASSERT_FALSE(broken->gameObject().activeSelf());
    ASSERT_EQ(w.box->peopleNumber(), 1);
    const auto& registered = w.world.state().peopleFinal;
    EXPECT_EQ(registered.size(), 3u);
    EXPECT_EQ(std::count_if(registered.begin(), registered.end(),
                            [&](const auto& r) { return r.get() == &twice->gameObject(); }),
              1);
    EXPECT_EQ(std::count_if(registered.begin(), registered.end(),
                            [&](const auto& r) { return r.get() == &broken->gameObject(); }),
              1);

    game::StartPanel::Panel()->Fail();
    EXPECT_EQ(registered.size(), 3u);  // the outcome leaves them
    game::FailPanel::Panel()->OntryAgainBtnClick();
    EXPECT_TRUE(registered.empty());
    w.world.WaitForIntro();
    w.box = w.world.Get<game::BoxReward>("Course/Box");
    ASSERT_NE(w.box, nullptr);
    // Two expected, one comes: with nobody else registered the box closes at once, without opening.
    w.world.state().number = 2;
    w.Registered(0);
    const Timeline t = Watch(w, 3.0f);
    ASSERT_GE(t.decided, 0);
    EXPECT_EQ(t.arrivedAtDecision, 1);
    EXPECT_LT(t.opened, 0);
    EXPECT_NEAR(t.completed - t.decided, 1.0, 0.03);
}
