// The coin-fly effect on a small canvas: a coin panel with its "Coins", "TempRect" and
// "BezierControlPoint" children and a money icon in the top-right corner.
#include <cmath>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/CoinTweenPanel.h"

namespace {

using game::CoinTween;
using game::CoinTweenPanel;
using Json = nlohmann::json;

// Flies coins from a point on a canvas to a money icon and checks what they deliver, the path they
// take and how their pool is reused. The fixture builds the scene from JSON made by two small rect
// helpers and records arriving amounts through the panel's onReceivedCoin callback. A test starts
// flights with ShowCoins or ShowSingleCoin, steps the world, then reads the recorded amounts and
// the coins' canvas positions. The arithmetic for splitting an amount and for the curve is checked
// separately, without a scene.
Json Rect(const std::string& name, Json anchor, Json position, Json size) {
    return {{"name", name},
            {"anchorMin", anchor},
            {"anchorMax", anchor},
            {"anchoredPosition", position},
            {"sizeDelta", size}};
}
// Anchors at opposite corners with a zero size delta make the rect fill its parent, so
// centre-anchored children are placed relative to the canvas centre.
Json Stretch(const std::string& name) {
    return {{"name", name}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

class CoinFly : public ::testing::Test {
protected:
    // Positions used by the tests follow from this layout. The icon hangs 100 units inside the
    // top-right corner of a 1080 x 1920 canvas, which is (540 - 100, 960 - 100) = (440, 860) from
    // the centre; the control marker sits at (-100, 300).
    void SetUp() override {
        Json panel = Stretch("CoinTweenPanel");
        panel["components"] = {{{"type", "CoinTweenPanel"}, {"coinTweenPrefab", "templates/ui/coin.json"}}};
        panel["children"] = {Rect("TempRect", {0.5, 0.5}, {0, 0}, {10, 10}),
                             Rect("BezierControlPoint", {0.5, 0.5}, {-100, 300}, {10, 10}), Stretch("Coins")};
        Json hud = Stretch("Hud");
        hud["children"] = {panel, Rect("MoneyIcon", {1, 1}, {-100, -100}, {90, 90})};
        Json canvas = {{"name", "Canvas"},          {"anchorMin", {0, 0}},
                       {"anchorMax", {0, 0}},       {"pivot", {0, 0}},
                       {"sizeDelta", {1080, 1920}}, {"components", {{{"type", "Canvas"}}}},
                       {"children", {hud}}};
        ASSERT_TRUE(world.LoadScene(Json::array({canvas})));
        hudObject = world.scene().Find("Hud");
        target = hudObject->transform().Find("MoneyIcon");
        // The local JSON value named panel hides the member, hence the explicit this.
        this->panel =
            hudObject->transform().Find("CoinTweenPanel")->gameObject().GetComponent<CoinTweenPanel>();
        ASSERT_NE(this->panel, nullptr);
        this->panel->onReceivedCoin = [this](int coin) { received.push_back(coin); };
    }

    glm::vec3 CanvasPos(const engine::Transform& t) {
        return engine::RectTransformUtility::CanvasPosition(t);
    }
    // Finished coins stay in the panel's list and are only deactivated, so the list's size gives
    // the pool and the active flag gives the coins in use.
    int ActiveCoins() const {
        int active = 0;
        for (const auto& coin : panel->coins()) active += coin->gameObject().activeSelf() ? 1 : 0;
        return active;
    }

    testing_support::UiWorld world;
    engine::SceneObject* hudObject = nullptr;
    engine::Transform* target = nullptr;
    CoinTweenPanel* panel = nullptr;
    std::vector<int> received;
};

TEST(CoinSplit, EveryCoinButTheFirstBringsTheShareAndCoinZeroTheRest) {
    struct Case {
        int amount, coins, timeCoin, finalCoin;
    };
    const Case cases[] = {
        {45, 20, 2, 7},     // 19 x 2 + 7
        {20, 20, 1, 1},     // the completed panel's reward flight
        {10, 20, 0, 10},    // fewer than 20: coin 0 brings everything
        {0, 20, 0, 0},      //
        {-45, 20, -2, -7},  // truncation toward zero, remainder with the amount's sign
        {7, 1, 7, 7},       // a single coin
        {7, 0, 0, 7},       // no coin at all: everything in one piece
    };
    for (const Case& c : cases) {
        const auto split = CoinTweenPanel::SplitCoins(c.amount, c.coins);
        EXPECT_EQ(split.timeCoin, c.timeCoin) << c.amount << " over " << c.coins;
        EXPECT_EQ(split.finalCoin, c.finalCoin) << c.amount << " over " << c.coins;
        if (c.coins > 0) {
            // The shares must add up to the amount with nothing lost to the division: 2 x 19 + 7 =
            // 45, and -2 x 19 - 7 = -45.
            EXPECT_EQ(split.timeCoin * (c.coins - 1) + split.finalCoin, c.amount);
        }
    }
}

TEST(CoinBezier, PassesThroughItsEndsAndIsPulledTowardsTheCentre) {
    const glm::vec3 s(0, 0, 0), c(10, 20, 0), e(40, 0, 0);
    EXPECT_EQ(CoinTween::GetBezierPos(0, s, c, e), s);
    EXPECT_EQ(CoinTween::GetBezierPos(1, s, c, e), e);
    const glm::vec3 mid = CoinTween::GetBezierPos(0.5f, s, c, e);
    // Halfway, the quadratic curve weighs start, control and end by 0.25, 0.5 and 0.25, giving x =
    // 0 + 5 + 10 = 15 and y = 0.5 x 20 = 10.
    EXPECT_FLOAT_EQ(mid.x, 0.25f * 0 + 0.5f * 10 + 0.25f * 40);
    EXPECT_FLOAT_EQ(mid.y, 10.0f);
}

TEST_F(CoinFly, ABatchOf45DeliversNineteenTimesTwoThenSevenWithCoinZeroLast) {
    int completions = 0;
    size_t receivedAtCompletion = 0;
    panel->ShowCoins(
        glm::vec2(0, -400), target, 45, 6,
        [&] {
            ++completions;
            // Remembers how many coins were in when the batch completed; 20 rather than 19 shows
            // that coin 0 delivers its amount before the completion is called.
            receivedAtCompletion = received.size();
        },
        1.0f);
    EXPECT_EQ(panel->coins().size(), 20u);
    EXPECT_EQ(ActiveCoins(), 20);

    world.Step(0.5f);  // the fastest coins (factor up to 2.9) are in, coin 0 is half way
    EXPECT_FALSE(received.empty());
    EXPECT_EQ(completions, 0);

    // Brings the total to 1.1 s, just past the one-second flight of coin 0.
    world.Step(0.6f);
    ASSERT_EQ(received.size(), 20u);
    EXPECT_EQ(std::accumulate(received.begin(), received.end(), 0), 45);
    // Written as i + 1 < size so that an empty vector does not wrap the unsigned bound.
    for (size_t i = 0; i + 1 < received.size(); ++i) EXPECT_EQ(received[i], 2) << "arrival " << i;
    EXPECT_EQ(received.back(), 7);  // coin 0, the slowest, carries the remainder
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(receivedAtCompletion, 20u);  // the batch ends after every faster coin

    world.Step(0.4f);  // grown and faded: back in the pool
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(CoinFly, FinishedCoinsAreReusedAndOnlyABusyPoolGrows) {
    panel->ShowCoins(glm::vec2(0, 0), target, 20, 6, nullptr, 1.0f);
    // Long enough for the one-second flight plus the growing and fading, after which a coin is
    // free again.
    world.Step(1.5f);
    ASSERT_EQ(ActiveCoins(), 0);
    panel->ShowCoins(glm::vec2(0, 0), target, 20, 6, nullptr, 1.0f);
    EXPECT_EQ(panel->coins().size(), 20u);  // all twenty were free again
    // No frame runs between the two calls, so none of the twenty coins is free and twenty more are
    // created.
    panel->ShowCoins(glm::vec2(0, 0), target, 20, 6, nullptr, 1.0f);
    EXPECT_EQ(panel->coins().size(), 40u);  // the first twenty are still flying
    EXPECT_EQ(ActiveCoins(), 40);
}

TEST_F(CoinFly, ASingleCoinAcceleratedBySevenArrivesInAboutASeventhOfASecond) {
    CoinTween* coin = panel->ShowSingleCoin(glm::vec2(0, 0), target, 3, 6, 7.0f, nullptr, 1.0f);
    ASSERT_NE(coin, nullptr);
    // timer after k frames: 7k/60; it reaches 1 in frame 9.
    for (int frame = 1; frame <= 8; ++frame) world.Frame();
    // After 8 frames the timer is at 56/60, about 0.93, still short of 1; the ninth takes it to
    // 63/60.
    EXPECT_TRUE(received.empty());
    world.Frame();
    EXPECT_EQ(received, std::vector<int>{3});
    // The flight ends with the delivery, while the coin object still has its growing and fading
    // ahead.
    EXPECT_FALSE(coin->flying());
}

TEST_F(CoinFly, ACoinWithoutDurationStaysIdle) {
    for (float duration : {0.0f, -1.0f}) {
        // Zero and negative durations still return a coin, but it never starts to fly and its
        // amount is not delivered.
        CoinTween* coin = panel->ShowSingleCoin(glm::vec2(0, 0), target, 1, 6, 1.0f, nullptr, duration);
        world.Step(0.5f);
        EXPECT_FALSE(coin->flying());
        EXPECT_TRUE(received.empty()) << duration;
    }
}

TEST_F(CoinFly, StartsAtTheAnchoredPointAndEndsGrowingAndFadingJustShortOfTheTarget) {
    CoinTween* coin = panel->ShowSingleCoin(glm::vec2(-200, -500), target, 1, 6, 1.0f, nullptr, 1.0f);
    // Read before any frame, so the coin must be put at its start by the call itself.
    const glm::vec3 start = CanvasPos(coin->transform());
    EXPECT_NEAR(start.x, -200, 1e-3);
    EXPECT_NEAR(start.y, -500, 1e-3);

    while (received.empty()) world.Frame();
    const glm::vec3 end = CanvasPos(*target);
    const glm::vec3 last = CanvasPos(coin->transform());
    EXPECT_GT(glm::length(last - end), 0.0f);  // placed one frame before the end of the curve
    // Type 6 uses the marker itself as control point, so the curve ends at a speed of 2 x (target
    // - control) = (1080, 1120), about 1556 units per unit of timer. One frame of 1/60 is then
    // about 26 units, well within 60.
    EXPECT_LT(glm::length(last - end), 60.0f);
    world.Step(0.15f);
    // Sampled partway through the effect, with loose bounds on the way to the final scale of 2 and
    // alpha of 0.
    EXPECT_GT(coin->transform().localScale().x, 1.2f);
    EXPECT_LT(coin->image->color.a, 0.8f);
    EXPECT_EQ(CanvasPos(coin->transform()), last);  // no longer moved while it grows and fades
    world.Step(0.2f);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(coin->image->color.a, 0.0f);
}

TEST_F(CoinFly, FollowsATargetThatMovesDuringTheFlight) {
    CoinTween* coin = panel->ShowSingleCoin(glm::vec2(0, -600), target, 1, 6, 1.0f, nullptr, 1.0f);
    const glm::vec3 oldEnd = CanvasPos(*target);
    world.Step(0.5f);
    // Moved at half time, so the coin can arrive here only if the target's position is read again
    // during the flight.
    engine::RectTransformUtility::SetCanvasPosition(*target, glm::vec3(-400, 700, 0));
    while (received.empty()) world.Frame();
    const glm::vec3 last = CanvasPos(coin->transform());
    EXPECT_LT(glm::length(last - glm::vec3(-400, 700, 0)), 60.0f);
    // The old and new targets are about 855 units apart, so a coin ending near the new one is
    // clearly more than 500 from the old.
    EXPECT_GT(glm::length(last - oldEnd), 500.0f);
}

TEST_F(CoinFly, ControlPointsLieInTheRangesOfTheirTypeAroundTheMarker) {
    // With a speed factor of 30 the first frame takes the timer to 0.5, and the second places the coin
    // at the curve's middle, 0.25 start + 0.5 control + 0.25 end: the control point can be read back.
    struct Range {
        int type;
        float dxMin, dxMax, dyMin, dyMax;
        bool integralDx;
    };
    const Range ranges[] = {{1, -1.5f, 1.5f, -2, -1, false},
                            {2, -3, 2, -3, -1, true},
                            {3, -6, 5, -3, 2, true},
                            {4, -6, 5, -3, -1, true},
                            {5, -6, 6, -8, -1, true},
                            {6, 0, 0, 0, 0, true},
                            {0, 0, 0, 0, 0, true}};
    const glm::vec3 start(0, -500, 0);
    for (const Range& r : ranges) {
        std::vector<CoinTween*> coins;
        // With even draws, the widest range, 13 values from -6 to 6, would miss a given end in 150
        // tries with a chance of about 6 in a million. The coins carry an amount of 0, as only
        // their paths matter.
        for (int i = 0; i < 150; ++i)
            coins.push_back(panel->ShowSingleCoin(start, target, 0, r.type, 30.0f, nullptr, 1.0f));
        world.Frame();
        world.Frame();
        const glm::vec3 marker = CanvasPos(*hudObject->transform().Find("CoinTweenPanel/BezierControlPoint"));
        const glm::vec3 end = CanvasPos(*target);
        std::set<int> dxSeen, dySeen;
        for (CoinTween* coin : coins) {
            const glm::vec3 mid = CanvasPos(coin->transform());
            // Solves the midpoint formula for the control point. For type 6 the coin is at (60,
            // 240): x gives (60 - 0 - 110) x 2 = -100 and y gives (240 + 125 - 215) x 2 = 300, the
            // marker itself.
            const glm::vec3 control = (mid - 0.25f * start - 0.25f * end) * 2.0f;
            // Offsets are drawn in steps of 100 canvas units, so dividing by 100 brings them back
            // to the table's numbers.
            const float dx = (control.x - marker.x) / 100.0f, dy = (control.y - marker.y) / 100.0f;
            EXPECT_GE(dx, r.dxMin - 1e-3f) << "type " << r.type;
            EXPECT_LE(dx, r.dxMax + 1e-3f) << "type " << r.type;
            EXPECT_GE(dy, r.dyMin - 1e-3f) << "type " << r.type;
            EXPECT_LE(dy, r.dyMax + 1e-3f) << "type " << r.type;
            EXPECT_NEAR(dy, std::round(dy), 1e-2f) << "type " << r.type;
            // Type 1 is the one row whose horizontal offset may fall between whole steps.
            if (r.integralDx) {
                EXPECT_NEAR(dx, std::round(dx), 1e-2f) << "type " << r.type;
            }
            // Rounded first, so float noise does not split one drawn value into several.
            dxSeen.insert(static_cast<int>(std::round(dx)));
            dySeen.insert(static_cast<int>(std::round(dy)));
        }
        // The draws reach both ends of their integer ranges.
        if (r.integralDx) {
            EXPECT_TRUE(dxSeen.count(static_cast<int>(r.dxMin)) && dxSeen.count(static_cast<int>(r.dxMax)))
                << "type " << r.type;
        }
        // Types 6 and 0 have empty ranges, so for them both ends are the single value 0.
        EXPECT_TRUE(dySeen.count(static_cast<int>(r.dyMin)) && dySeen.count(static_cast<int>(r.dyMax)))
            << "type " << r.type;
        // Lets these coins fade out and return to the pool before the next type is launched.
        world.Step(0.5f);
    }
}

TEST_F(CoinFly, WhileTheHudIsInactiveEveryCoinCountsAsFree) {
    panel->ShowCoins(glm::vec2(0, 0), target, 100, 6, nullptr, 1.0f);  // 20 coins of 5 in flight
    // Even the fastest coin, with a factor of 2.9, has a timer of only about 0.58 now, so nothing
    // has been delivered yet.
    world.Step(0.2f);
    hudObject->SetActive(false);
    int completions = 0;
    panel->ShowCoins(
        glm::vec2(0, 0), target, 20, 6, [&] { ++completions; }, 1.0f);
    // An active coin under an inactive parent counts as free, so the pool does not grow although
    // the first flights were unfinished.
    EXPECT_EQ(panel->coins().size(), 20u);  // the same twenty, taken over mid-flight
    world.Step(2.0f);
    EXPECT_TRUE(received.empty());  // nothing moves while the HUD is off
    hudObject->SetActive(true);
    world.Step(1.5f);
    // Only the second batch arrives: the coins' first flights were replaced.
    EXPECT_EQ(std::accumulate(received.begin(), received.end(), 0), 20);
    // Twenty arrivals of 1 each; a surviving coin of the first batch would have brought 5 and
    // spoiled the sum.
    EXPECT_EQ(received.size(), 20u);
    // The second batch's completion is held back with its coins and runs once they fly again.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ActiveCoins(), 0);
}

}  // namespace
