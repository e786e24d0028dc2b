#pragma once
// The player's balance and the income per person. The balance lives in `money` and in the stored
// settings under "money" (both always equal after any operation here); every assignment raises
// `MoneyChange` with the new balance. Earning credits the money at once and starts a coin flight from
// where it was earned to the HUD's money icon; the coins are only its picture.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/Singleleton.h"

namespace game {

class CoinTweenPanel;

class MoneyManager : public Singleleton<MoneyManager> {
public:
    static inline const std::string moneyString = "money";  // stored-settings key of the balance
    engine::Event<int> MoneyChange;                         // the new balance, on every assignment

    int Money() const { return money; }
    // Stores the value under "money" and raises MoneyChange. Any value is accepted, negative ones
    // too; the HUD refuses purchases the balance cannot pay.
    void SetMoney(int value);

    // Money per person that reaches a target; 1 at every start of the game, not stored.
    int PeopleAddMoney() const { return peopleAddMoney; }
    // Above 3 the HUD's Income button is made non-interactable.
    void SetPeopleAddMoney(int value);

    // A person at world position `pos` has reached a target: earns PeopleAddMoney.
    void AddMoney(const glm::vec3& pos);
    // `n` money earned at world position `pos` (the reward box).
    void AddMoney2(int n, const glm::vec3& pos);
    // `n` money earned at canvas position `pos` (the completed panel's reward); the flight is always
    // a batch of 20 coins.
    void AddMoneyCompanel(int n, const glm::vec2& pos);
    void UseMoney(int n) { SetMoney(Money() - n); }

private:
    void Create() override;
    void Start() override;
    // The canvas position (units from the canvas centre) of a world position.
    static glm::vec2 ToCanvas(const glm::vec3& world);
    void ShowSingleCoin(const glm::vec2& from, int coinAmount);
    void ShowCoins(const glm::vec2& from, int coinAmount);
    void StoreMoney();

    int money = 0;
    engine::Transform* _coinPanel = nullptr;      // the HUD's coin-fly panel, taken at the first frame
    engine::Ref<CoinTweenPanel> _coinTweenPanel;  // the coin-fly component on it
    CoinTweenPanel* _coinTweenPanel2 = nullptr;   // editor only; never read
    engine::Transform* moneyFlyEnd = nullptr;     // the HUD's money icon: where every coin lands
    int peopleAddMoney = 1;
};

}  // namespace game
