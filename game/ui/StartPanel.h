#pragma once
// The in-game HUD: level number, money balance and moves left; the three upgrades (Moves: one more
// ball in this level, Speed: faster inflation in this level up to a cap, Income: one more money per
// person for the rest of the run, up to 4), bought at prices that start at 20 and double with each
// purchase; the start gate (the first touch after the intro starts play); the settings and haptics
// buttons; and the hand-over to the completed or the failed panel at the level's end.
//
// Events it follows: PointManager::PointNumberChange -> ChangePointNumberUI and LevelManager::LevelUp
// -> ChangeLevel (subscribed on creation), MoneyManager::MoneyChange -> SetMoneyNumber (first frame),
// and the haptics switch (VibratorManager::BindEvent, first frame).
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/StartPanelComponents.h"
#include "game/ui/UIManager.h"

namespace game {

class PointManager;
class LevelManager;
class MoneyManager;

class StartPanel : public StartPanelComponents, public UIPanelAccess<StartPanel> {
public:
    static void DeclareFields(engine::FieldList<StartPanel>& f);

    static constexpr int kStartPrice = 20;           // every upgrade's price after a level load
    static constexpr float kCoolDownSeconds = 0.6f;  // after a purchase, clicks are ignored this long
    static constexpr float kPriceTweenSeconds = 0.5f;
    static constexpr float kMoneyTweenSeconds = 1.0f;
    static constexpr float kUpgradeGroupHiddenX = -750.0f;  // local x of "LevelUp" once play starts
    static constexpr int kIncomeCap = 3;      // Income buyable while PeopleAddMoney is at most this
    static constexpr float kSpeedCap = 5.5f;  // Speed buyable while the inflate speed is below this

    // Panel() is the registered HUD (UIManager lookup by class name).

    engine::SceneObject* com = nullptr;       // editor: the completed panel's object
    engine::SceneObject* fail = nullptr;      // editor: the failed panel's object
    bool startbool = false;                   // the start gate: a mouse press may start play
    std::vector<engine::Text*> upText;        // editor: level labels, 0 Moves, 1 Speed, 2 Income
    engine::SceneObject* canMoves = nullptr;  // editor: the "+n MOVES!" banner
    engine::Text* addMovesNumber = nullptr;   // the first text label in canMoves, taken on creation

    // The level is won (the reward box) or lost (a target): the crowd goes back to the pool, spawning
    // stops, the result panel is shown and the HUD hides itself. A level ends once: after one of the
    // two, the other is refused until the next level is loaded.
    void Completed();
    void Fail();
    // Re-evaluates the three upgrade buttons from the balance and the caps.
    void JudgeActiveButton();

    // Event handlers.
    void ChangePointNumberUI();  // moves label, Moves level label, one punch of the figure
    void ChangeLevel();          // level label; prices back to 20 and upgrade levels to 1
    void SetMoneyNumber(int n);  // the money label counts from the shown figure to n over 1 s

    // Click handlers.
    void OnsetBakgroundBtnClick();  // shows or hides the haptics button
    void OnStartInconBtnClick() {}  // the start icon starts play through the per-frame check instead
    void OnMoveUpBtnClick();
    void OnSpeedUpBtnClick();
    void OnIncomeBtnClick();
    void OnVibButton();  // flips the haptics switch

    // Read-only views of the HUD's own state (the run report, the built-in player and tests).
    int MoveMoney() const { return moveMoney; }
    int SpeedMoney() const { return speedMoney; }
    int IncomeMoney() const { return incomeMoney; }
    int MoveLv() const { return moveLv; }
    int InflateLv() const { return inflateLv; }
    float Timer() const { return timer; }
    int DisplayedMoney() const { return m; }
    bool ActiveButton() const { return activeButton; }
    bool ActiveVib() const { return activeVib; }
    bool MoveUpInteractable() const { return MoveUp && MoveUp->interactable; }
    // The last level ending of the run, and which screen shows ("hud", "completed", "failed", "none").
    enum class Outcome { None, Completed, Failed };
    Outcome LastOutcome() const { return outcome; }
    // Settles the outcome of the level in play, as the reward box does at its decision (seconds before
    // it completes the level) so that no target can fail the level in between. True when the level
    // has this outcome now; false when it already has the other one.
    bool Decide(Outcome decided);
    static const char* OutcomeName(Outcome outcome);
    const char* ScreenName() const;

protected:
    void Create() override;
    void BindButtonEvent() override;

private:
    enum class Upgrade { Moves, Speed, Income };

    void Start() override;
    void Update() override;
    void HideStartIncon();  // delayed: icon off, upgrade group slides out and is deactivated
    void ClearPeople();
    void Purchase(Upgrade upgrade);
    void StartPriceTween(Upgrade upgrade);
    int& Price(Upgrade upgrade);
    engine::Button* ButtonOf(Upgrade upgrade);
    engine::Text* PriceLabelOf(Upgrade upgrade);
    void EndLevel(engine::SceneObject* resultPanel);
    static bool StartGesture(bool mouseAllowed);

    engine::Ref<PointManager> _pointManager;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<MoneyManager> _moneyManager;
    int moveMoney = kStartPrice;
    int speedMoney = kStartPrice;
    int incomeMoney = kStartPrice;
    int moveLv = 1;
    int inflateLv = 1;                    // the Income level shown
    float timer = kCoolDownSeconds;       // click cool-down, seconds; runs only while the HUD is active
    engine::tween::Tween tween;           // the running punch of the moves figure
    engine::tween::Tween moneyTween;      // the running count of the money figure
    engine::tween::Tween priceTweens[3];  // the running doubling of each price, by Upgrade
    int m = 0;                            // the money figure shown
    bool activeButton = false;            // the haptics button is shown
    bool activeVib = true;                // haptics are on (mirrors the haptics switch)
    Outcome outcome = Outcome::None;
    Outcome levelOutcome = Outcome::None;  // of the level in play; a level load clears it
};

}  // namespace game
