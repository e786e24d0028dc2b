// The balance, its stored copy and the MoneyChange event; the income per person.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/core/CoreFixture.h"
#include "game/core/MoneyManager.h"

using namespace testing_support;
using game::MoneyManager;

namespace {

// Puts a single MoneyManager into a small world and records the balances its MoneyChange event
// reports. Tests seed or read the stored "money" setting, run one frame so that the manager takes
// the stored balance over, then earn or spend and compare three views: the balance, the stored
// copy and the recorded events. Nothing is raised until that first frame, so a test has to run it
// before it relies on the balance.
struct MoneyWorld {
    explicit MoneyWorld(const std::string& dataDir = {}) : world(dataDir) {
        money = world.scene().CreateObject("MoneyManager")->AddComponent<MoneyManager>();
        // The listener holds this object's address, so a MoneyWorld has to stay where it was built
        // and must not be copied or moved.
        money->MoneyChange += [this](int balance) { raised.push_back(balance); };
    }
    // The odd default tells a key that was never written from a stored zero.
    int Stored() { return world.engine().settings().GetInt("money", -999); }

    CoreWorld world;
    MoneyManager* money = nullptr;
    std::vector<int> raised;
};

TEST(Money, FirstRunStartsAtZeroAndEveryEarningIsStoredAtOnce) {
    MoneyWorld w;
    w.world.Frame();  // the first-frame step assigns the stored balance
    EXPECT_EQ(w.money->Money(), 0);
    EXPECT_EQ(w.raised, (std::vector<int>{0}));
    // Zero and not -999: the first-frame step writes the key even when the balance is zero.
    EXPECT_EQ(w.Stored(), 0);

    w.money->AddMoney({0, 0, 10});  // a person at a target
    EXPECT_EQ(w.money->Money(), 1);
    EXPECT_EQ(w.Stored(), 1);
    w.money->AddMoney2(17, {0, 0, 40});  // a reward box
    EXPECT_EQ(w.money->Money(), 18);
    EXPECT_EQ(w.Stored(), 18);
    w.money->AddMoneyCompanel(45, {0, 300});  // the completed panel's reward
    EXPECT_EQ(w.money->Money(), 63);
    EXPECT_EQ(w.Stored(), 63);
    w.money->UseMoney(20);
    EXPECT_EQ(w.money->Money(), 43);
    // One event per change, carrying the new balance: 0 + 1 = 1, + 17 = 18, + 45 = 63, - 20 = 43.
    EXPECT_EQ(w.raised, (std::vector<int>{0, 1, 18, 63, 43}));

    // No balance check: the HUD refuses what the balance cannot pay.
    w.money->SetMoney(-5);
    EXPECT_EQ(w.Stored(), -5);
}

TEST(Money, TheBalanceSurvivesARestartAndTheIncomeStartsAgainAtOne) {
    // Declared outside the inner block so that the folder outlives the first world and the second
    // one can read it.
    TempDir data;
    {
        // The block ends this world before the next begins; a manager still registered would make
        // the second one a duplicate.
        MoneyWorld w(data.path());
        w.world.Frame();
        for (int i = 1; i <= 3; ++i) w.money->SetPeopleAddMoney(w.money->PeopleAddMoney() + 1);
        EXPECT_EQ(w.money->PeopleAddMoney(), 4);
        w.money->AddMoney({0, 0, 0});
        EXPECT_EQ(w.money->Money(), 4) << "each person earns the income per person";
        w.world.Frame();  // the settings file is written at the end of the frame
    }
    MoneyWorld next(data.path());
    EXPECT_TRUE(next.raised.empty());
    next.world.Frame();
    EXPECT_EQ(next.money->Money(), 4);
    EXPECT_EQ(next.raised, (std::vector<int>{4})) << "the HUD counts up to the stored balance";
    // The income per person is not stored, so the 4 reached before the restart is lost.
    EXPECT_EQ(next.money->PeopleAddMoney(), 1);
}

TEST(Money, EarningAtTheLargestBalanceKeepsItThereInsteadOfWrappingNegative) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // manager of the world built for their case.
        void (*earn)(MoneyManager&);
    };
    for (const Case c : {Case{"a person at a target",
                              [](MoneyManager& m) {
                                  m.AddMoney({0, 0, 10});
                              }},
                         Case{"a reward box",
                              [](MoneyManager& m) {
                                  m.AddMoney2(29, {0, 0, 40});
                              }},
                         Case{"the completed panel",
                              [](MoneyManager& m) {
                                  m.AddMoneyCompanel(14, {0, 300});
                              }},
                         Case{"an income of 4", [](MoneyManager& m) {
                                  m.SetPeopleAddMoney(4);
                                  m.AddMoney({0, 0, 10});
                              }}}) {
        SCOPED_TRACE(c.how);
        MoneyWorld w;
        // Has to come before the first frame, which is when the manager reads the stored balance.
        w.world.engine().settings().SetInt("money", kLargest);
        w.world.Frame();
        c.earn(*w.money);
        EXPECT_EQ(w.money->Money(), kLargest);
        EXPECT_EQ(w.Stored(), kLargest);
        // Listeners also get the capped value, not an overflowed sum.
        EXPECT_EQ(w.raised.back(), kLargest);
        w.money->UseMoney(20);  // spending still works from the top
        EXPECT_EQ(w.money->Money(), kLargest - 20);
    }
}

}  // namespace
