// Money earned flies to the HUD's money icon: the balance changes at once, the coins picture it.
#include <numeric>

#include <gtest/gtest.h>

#include "HudWorld.h"
#include "game/ui/CoinTweenPanel.h"

namespace {

using testing_support::HudWorld;

class MoneyFlight : public ::testing::Test {
protected:
    void SetUp() override {
        world.Step(1.2f);  // the balance has been shown
        coins = world.hud().CoinPanel()->gameObject().GetComponent<game::CoinTweenPanel>();
        ASSERT_NE(coins, nullptr);
        coins->onReceivedCoin = [this](int coin) { received.push_back(coin); };
    }
    int Flying() const {
        int flying = 0;
        for (const auto& coin : coins->coins())
            flying += coin->gameObject().activeInHierarchy() && coin->flying();
        return flying;
    }
    int Received() const { return std::accumulate(received.begin(), received.end(), 0); }

    HudWorld world{1, 10};
    game::CoinTweenPanel* coins = nullptr;
    std::vector<int> received;
};

TEST_F(MoneyFlight, ARewardOf45AddsItAtOnceAndLaunchesTwentyCoins) {
    world.money().AddMoneyCompanel(45, glm::vec2(0, 0));
    EXPECT_EQ(world.money().Money(), 55);
    EXPECT_EQ(Flying(), 20);
    world.Step(1.2f);
    EXPECT_EQ(received.size(), 20u);
    EXPECT_EQ(Received(), 20);  // the reward's flight always pictures 20
    EXPECT_EQ(world.TextAt("StartPanel/MoneyBackGround/MoneyNumber"), "55");
}

TEST_F(MoneyFlight, ABoxBonusOf45ArrivesAsNineteenTimesTwoAndSevenLast) {
    world.money().AddMoney2(45, glm::vec3(0, 0, 20));
    EXPECT_EQ(world.money().Money(), 55);
    world.Step(1.2f);
    ASSERT_EQ(received.size(), 20u);
    EXPECT_EQ(Received(), 45);
    EXPECT_EQ(received.back(), 7);
}

TEST_F(MoneyFlight, APersonAtTheTargetEarnsTheIncomeWithOneQuickCoin) {
    world.money().AddMoney(glm::vec3(0, 0, 20));
    EXPECT_EQ(world.money().Money(), 11);
    EXPECT_EQ(Flying(), 1);
    world.Step(0.2f);  // accelerated by 7: in after a seventh of a second
    EXPECT_EQ(received, std::vector<int>{1});
}

}  // namespace
