#include "game/core/MoneyManager.h"

#include "engine/core/Engine.h"
#include "engine/runtime/GameHooks.h"
#include "game/balls/PointManager.h"
#include "game/core/SaturatingAdd.h"
#include "game/ui/CoinTweenPanel.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {
// Every coin's curve passes through the coin panel's fixed control point; a single coin accelerated
// by 7 arrives after a seventh of a second.
constexpr int kCoinCurveType = 6;
constexpr float kSingleCoinAcceleration = 7;
constexpr float kCoinFlightSeconds = 1;
constexpr int kRewardBatchCoins = 20;
}  // namespace

void MoneyManager::Create() {
    Singleleton::Create();
    // An instance that did not register adds no report fields.
    if (!IsRegistered()) return;
    // The program's --report shows the balance and the income per person.
    if (engine::GameHooks* hooks = engine::GameHooks::Find()) {
        hooks->AddReportField("money", [] {
            // Looked up at each report, so the field reads 0 when there is no manager.
            MoneyManager* money = Instance();
            return engine::Json(money ? money->Money() : 0);
        });
        hooks->AddReportField("incomePerPerson", [] {
            MoneyManager* money = Instance();
            return engine::Json(money ? money->PeopleAddMoney() : 0);
        });
    }
}

void MoneyManager::Start() {
    // The game never stores a negative balance: a damaged or hand-edited one reads (and is stored) as 0.
    SetMoney(engine::Settings().GetIntWithin(moneyString, 0, 0, engine::StoredSettings::kMax));
    StartPanel* hud = StartPanel::Panel();
    if (!hud) return;
    _coinPanel = hud->CoinPanel();
    _coinTweenPanel = _coinPanel ? _coinPanel->gameObject().GetComponent<CoinTweenPanel>() : nullptr;
    engine::Image* icon = hud->MoneyIconImg();
    moneyFlyEnd = icon ? &icon->transform() : nullptr;
}

void MoneyManager::SetMoney(int value) {
    money = value;
    // Stored before the event, so a listener that reads the settings finds the new balance.
    StoreMoney();
    MoneyChange.Invoke(money);
}

void MoneyManager::SetPeopleAddMoney(int value) {
    peopleAddMoney = value;
    // An income of 3 leaves the button alone, 4 switches it off; a later, lower value does not
    // switch it on again here.
    if (value > 3)
        if (StartPanel* hud = StartPanel::Panel(); hud && hud->IncomeUp)
            hud->IncomeUp->SetInteractable(false);
}

void MoneyManager::AddMoney(const glm::vec3& pos) {
    const glm::vec2 from = ToCanvas(pos);
    // With a balance of 10 and an income of 2 this sets 12; near the largest int the sum stays at
    // the limit instead of wrapping.
    SetMoney(SaturatingAdd(Money(), peopleAddMoney));
    ShowSingleCoin(from, peopleAddMoney);
    StoreMoney();
}

void MoneyManager::AddMoney2(int n, const glm::vec3& pos) {
    const glm::vec2 from = ToCanvas(pos);
    SetMoney(SaturatingAdd(Money(), n));
    ShowCoins(from, n);
    StoreMoney();
}

void MoneyManager::AddMoneyCompanel(int n, const glm::vec2& pos) {
    SetMoney(SaturatingAdd(Money(), n));
    // The batch size is independent of `n`: a reward of 500 adds 500 to the balance but still
    // flies 20 coins.
    ShowCoins(pos, kRewardBatchCoins);
    StoreMoney();
}

void MoneyManager::StoreMoney() {
    engine::Settings().SetInt(moneyString, money);
}

glm::vec2 MoneyManager::ToCanvas(const glm::vec3& world) {
    return PointManager::WorldToUGUI(world);
}

void MoneyManager::ShowSingleCoin(const glm::vec2& from, int coinAmount) {
    // The money is credited either way; the coins are only its picture.
    CoinTweenPanel* coins = _coinTweenPanel.get();
    if (!coins || !moneyFlyEnd) return;
    coins->ShowSingleCoin(from, moneyFlyEnd, coinAmount, kCoinCurveType, kSingleCoinAcceleration, nullptr,
                          kCoinFlightSeconds);
}

void MoneyManager::ShowCoins(const glm::vec2& from, int coinAmount) {
    CoinTweenPanel* coins = _coinTweenPanel.get();
    // The balance has already been updated by the caller, so returning here skips only the flight.
    if (!coins || !moneyFlyEnd) return;
    coins->ShowCoins(from, moneyFlyEnd, coinAmount, kCoinCurveType, nullptr, kCoinFlightSeconds);
}

}  // namespace game
