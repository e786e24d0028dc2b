/*
 * Runs the HUD from the start gesture to the end of the level. Clicks on the upgrades go through
 * Purchase, which takes the money, starts the price tween and passes the effect to the point or
 * money manager; manager events come back through the handlers that rewrite the labels. Prices,
 * levels and the cool-down live in the panel, while balance, ball count and speed are read from
 * the managers. Completed and Fail meet in Decide, which lets the first outcome win, and then in
 * EndLevel. ChangeLevel must run before another level can end differently.
 */
#include "game/ui/StartPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/balls/PointManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibratorManager.h"

namespace game {

namespace {
const char* const kLevelPrefix = "LV  ";  // upgrade level labels: "LV  " and the level
// Accepts null because the label getters search by path and the editor lists may have gaps.
void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

void StartPanel::DeclareFields(engine::FieldList<StartPanel>& f) {
    UIPanel::DeclareFields(f);
    f.Field("com", &StartPanel::com);
    f.Field("fail", &StartPanel::fail);
    f.Field("upText", &StartPanel::upText);
    f.Field("canMoves", &StartPanel::canMoves);
}

void StartPanel::Create() {
    // The base step finds the buttons and calls BindButtonEvent, so listeners are attached before
    // the managers below are fetched. Handlers must therefore read the managers at click time, not
    // at binding.
    StartPanelComponents::Create();
    _pointManager = PointManager::Instance();
    _levelManager = LevelManager::Instance();
    engine::Ref<StartPanel> self(this);
    if (_pointManager)
        _pointManager->PointNumberChange += [self] {
            if (self) self->ChangePointNumberUI();
        };
    if (_levelManager)
        _levelManager->LevelUp += [self] {
            if (self) self->ChangeLevel();
        };
    if (canMoves) addMovesNumber = canMoves->GetComponentInChildren<engine::Text>(true);
}

const char* StartPanel::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed:
            return "completed";
        case Outcome::Failed:
            return "failed";
        case Outcome::None:
            break;
    }
    return "none";
}

const char* StartPanel::ScreenName() const {
    // The result panels are tested before the HUD: EndLevel shows the result first and hides the
    // HUD after it, so for a moment both can be active.
    if (com && com->activeInHierarchy()) return "completed";
    if (fail && fail->activeInHierarchy()) return "failed";
    if (gameObject().activeInHierarchy()) return "hud";
    return "none";
}

void StartPanel::BindButtonEvent() {
    engine::Ref<StartPanel> self(this);
    auto bind = [&](engine::Ref<engine::Button>& button, void (StartPanel::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                // The handler is a member pointer, so it needs the raw object from the reference,
                // taken after the liveness check.
                if (self) (self.get()->*handler)();
            });
    };
    bind(setBakgroundBtn, &StartPanel::OnsetBakgroundBtnClick);
    bind(StartInconBtn, &StartPanel::OnStartInconBtnClick);
    bind(MoveUp, &StartPanel::OnMoveUpBtnClick);
    bind(SpeedUp, &StartPanel::OnSpeedUpBtnClick);
    bind(IncomeUp, &StartPanel::OnIncomeBtnClick);
    bind(vibButton, &StartPanel::OnVibButton);
}

void StartPanel::Start() {
    _moneyManager = MoneyManager::Instance();
    engine::Ref<StartPanel> self(this);
    if (_moneyManager)
        _moneyManager->MoneyChange += [self](int n) {
            if (self) self->SetMoneyNumber(n);
        };
    moveMoney = speedMoney = incomeMoney = kStartPrice;
    SetLabel(MoveNeedMoney(), std::to_string(moveMoney));
    SetLabel(SpeedNeedMoney(), std::to_string(speedMoney));
    SetLabel(IncomeNeedMoney(), std::to_string(incomeMoney));
    VibratorManager::BindEvent([self](bool on) {
        if (!self) return;
        self->activeVib = on;
        // The mark means "off", so it is shown exactly when the reported value is false.
        if (engine::SceneObject* mark = self->OffVib()) mark->SetActive(!on);
    });
}

void StartPanel::Update() {
    // The timer runs on below zero; Purchase tests only whether it is above zero, so no clamp is
    // needed.
    timer -= engine::GameTime().deltaTime();
    if (!StartGesture(startbool)) return;
    engine::Image* icon = StartInconImg();
    // The active icon is the sign that play has not started. Once HideStartIncon has switched it
    // off, later touches end here.
    if (!icon || !icon->gameObject().activeSelf()) return;
    // While the event system has an object selected, for instance a pressed button, the gesture
    // does not start play.
    if (const engine::EventSystem* events = engine::EventSystem::current())
        if (events->currentSelectedGameObject()) return;
    Invoke(&StartPanel::HideStartIncon, engine::GameTime().deltaTime());
    startbool = false;
    if (_pointManager) {
        _pointManager->startBool = true;
        _pointManager->CreatBall();
    }
}

bool StartPanel::StartGesture(bool mouseAllowed) {
    using engine::Input;
    // A touch that has just begun counts whatever mouseAllowed says; the flag holds back only the
    // mouse press.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began) return true;
    return mouseAllowed && Input::GetMouseButtonDown(0);
}

void StartPanel::HideStartIncon() {
    if (engine::Image* icon = StartInconImg()) icon->gameObject().SetActive(false);
    engine::SceneObject* group = LevelUp();
    if (!group) return;
    // The slide ends a second later, when the group may already be gone, so the callback checks a
    // reference instead of keeping the bare pointer.
    engine::Ref<engine::SceneObject> groupRef(group);
    engine::tween::LocalMoveX(group->transform(), kUpgradeGroupHiddenX, 1.0f)
        .SetEase(engine::tween::Ease::OutBack)
        .OnComplete([groupRef] {
            if (groupRef) groupRef->SetActive(false);
        });
}

// ---- upgrades ----

int& StartPanel::Price(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Moves:
            return moveMoney;
        case Upgrade::Speed:
            return speedMoney;
        case Upgrade::Income:
            // Income leaves the switch and is served by the final return, which also gives the
            // function a result on every path.
            break;
    }
    return incomeMoney;
}

engine::Button* StartPanel::ButtonOf(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Moves:
            return MoveUp.get();
        case Upgrade::Speed:
            return SpeedUp.get();
        case Upgrade::Income:
            break;
    }
    return IncomeUp.get();
}

engine::Text* StartPanel::PriceLabelOf(Upgrade upgrade) {
    switch (upgrade) {
        case Upgrade::Moves:
            return MoveNeedMoney();
        case Upgrade::Speed:
            return SpeedNeedMoney();
        case Upgrade::Income:
            break;
    }
    return IncomeNeedMoney();
}

void StartPanel::OnMoveUpBtnClick() {
    Purchase(Upgrade::Moves);
}
void StartPanel::OnSpeedUpBtnClick() {
    Purchase(Upgrade::Speed);
}
void StartPanel::OnIncomeBtnClick() {
    Purchase(Upgrade::Income);
}

void StartPanel::Purchase(Upgrade upgrade) {
    if (!_moneyManager) return;
    const int price = Price(upgrade);
    // Affordability comes before the cool-down, so a click without enough money greys the button
    // even while the timer is running.
    if (_moneyManager->Money() < price) {
        // Too little money: the button goes grey; nothing else changes.
        if (engine::Button* button = ButtonOf(upgrade)) button->interactable = false;
        return;
    }
    if (timer > 0) return;  // cool-down of the previous purchase
    // At 0.6 s the cool-down is longer than the 0.5 s price tween, which gives the price time to
    // settle before the next purchase reads it.
    timer = kCoolDownSeconds;
    SoundManager::Play(GameSound::Upgrade);
    _moneyManager->SetMoney(_moneyManager->Money() - price);
    switch (upgrade) {
        case Upgrade::Moves:
            StartPriceTween(upgrade);
            // Raised before the point number changes, because ChangePointNumberUI prints moveLv
            // when that event arrives.
            ++moveLv;
            if (_pointManager) _pointManager->SetNumberPoint(_pointManager->NumberPoint() + 1);
            break;
        case Upgrade::Speed:
            StartPriceTween(upgrade);
            if (_pointManager) _pointManager->AddSpeed();
            break;
        case Upgrade::Income:
            ++inflateLv;
            if (upText.size() > 2) SetLabel(upText[2], kLevelPrefix + std::to_string(inflateLv));
            StartPriceTween(upgrade);
            _moneyManager->SetPeopleAddMoney(_moneyManager->PeopleAddMoney() + 1);
            break;
    }
}

void StartPanel::StartPriceTween(Upgrade upgrade) {
    // The price doubles over 0.5 s; the label follows every step; the buttons are judged at the end.
    int* price = &Price(upgrade);
    // The pointer leads to the panel's own member, so each step changes the real price and not a
    // copy.
    auto write = [this, price, upgrade](int value) {
        *price = value;
        SetLabel(PriceLabelOf(upgrade), std::to_string(value));
    };
    // The target is computed once, from the price at the start: 20 runs to 40, the next purchase
    // to 80. The handle is kept by upgrade so that ChangeLevel can stop the tween.
    priceTweens[static_cast<int>(upgrade)] =
        engine::tween::To(
            *this, [price] { return *price; }, write, *price << 1, kPriceTweenSeconds)
            .OnComplete([this] { JudgeActiveButton(); });
}

void StartPanel::JudgeActiveButton() {
    if (!_moneyManager) return;
    const int money = _moneyManager->Money();
    // The cap is inclusive: at 3 Income can still be bought, giving 4, and then the button stays
    // off. Purchase does not test the caps itself; they act through interactable.
    if (IncomeUp)
        IncomeUp->interactable = money >= incomeMoney && _moneyManager->PeopleAddMoney() <= kIncomeCap;
    if (SpeedUp)
        SpeedUp->interactable =
            money >= speedMoney && _pointManager && _pointManager->inflateSpeed < kSpeedCap;
    if (MoveUp) MoveUp->interactable = money >= moveMoney;
}

// ---- labels ----

void StartPanel::ChangePointNumberUI() {
    engine::Text* figure = MoveNumberText();
    if (_pointManager) SetLabel(figure, std::to_string(_pointManager->NumberPoint()));
    if (!upText.empty()) SetLabel(upText[0], kLevelPrefix + std::to_string(moveLv));
    if (!figure || tween.IsActive()) return;
    // One punch at a time: changes during a punch update the texts only.
    engine::Transform* figureTransform = &figure->transform();
    tween = engine::tween::PunchScale(*figureTransform, glm::vec3(0.2f), 0.5f, 10, 1.0f)
                .SetLink(*this)
                .OnComplete([this, figureTransform] {
                    // Sets the scale back to exactly 1 so that nothing of the punch remains, then
                    // drops the handle so the next change can start a new one.
                    figureTransform->SetLocalScale(glm::vec3(1.0f));
                    tween = {};
                });
}

void StartPanel::ChangeLevel() {
    // Reopens Decide for the new level; outcome is left alone, so LastOutcome still reports the
    // previous ending.
    levelOutcome = Outcome::None;
    if (_levelManager) SetLabel(LevelText(), "LEVEL " + std::to_string(_levelManager->LevelUIShow()));
    // A doubling still under way belongs to the level that ended: it must not overwrite the new 20.
    for (engine::tween::Tween& running : priceTweens) running.Kill();
    moveMoney = speedMoney = incomeMoney = kStartPrice;
    moveLv = 1;
    // Only the level shown restarts; the money per person already bought is not touched here.
    inflateLv = 1;
    if (!upText.empty()) SetLabel(upText[0], kLevelPrefix + std::to_string(moveLv));
    SetLabel(MoveNeedMoney(), std::to_string(moveMoney));
    SetLabel(SpeedNeedMoney(), std::to_string(speedMoney));
    SetLabel(IncomeNeedMoney(), std::to_string(incomeMoney));
    if (upText.size() > 2) SetLabel(upText[2], kLevelPrefix + std::to_string(inflateLv));
}

void StartPanel::SetMoneyNumber(int n) {
    // A new balance takes over from the count in progress, from the figure shown.
    moneyTween.Kill();
    // The count starts from m, the figure on screen: if a count from 100 to 40 is cut off at 70,
    // the next one starts at 70.
    moneyTween = engine::tween::To(
        *this, [this] { return m; },
        [this](int value) {
            m = value;
            SetLabel(MoneyNumberText(), std::to_string(value));
        },
        n, kMoneyTweenSeconds);
}

// ---- level end ----

bool StartPanel::Decide(Outcome decided) {
    // Only the first decision is stored, but repeating it returns true. After an early
    // Decide(Completed), Completed still goes through while Fail is refused.
    if (levelOutcome == Outcome::None) levelOutcome = decided;
    return levelOutcome == decided;
}

void StartPanel::Completed() {
    if (!Decide(Outcome::Completed)) return;  // a target failed the level first
    outcome = Outcome::Completed;
    EndLevel(com);
}
void StartPanel::Fail() {
    if (!Decide(Outcome::Failed)) return;  // the reward box won the level first
    outcome = Outcome::Failed;
    EndLevel(fail);
}

void StartPanel::EndLevel(engine::SceneObject* resultPanel) {
    // The crowd is collected and spawning stopped before the result panel appears; the HUD
    // switches itself off last.
    ClearPeople();
    if (_pointManager) _pointManager->startBool = false;
    if (resultPanel) resultPanel->SetActive(true);
    gameObject().SetActive(false);
}

void StartPanel::ClearPeople() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (PoolManager* pool = PoolManager::Instance())
        for (const auto& person : game->allPeople) pool->CollectObject(person);
    // Cleared after the loop, since removing entries inside it would invalidate the iteration; it
    // also happens when there is no pool.
    game->allPeople.clear();
}

// ---- settings and haptics ----

void StartPanel::OnsetBakgroundBtnClick() {
    activeButton = !activeButton;
    if (vibButton) vibButton->gameObject().SetActive(activeButton);
    // These two toggles have no cached getter, so they are searched for on each click; one that is
    // not found is skipped.
    for (const char* path : {"SoundBtn", "MusicBtn"})
        if (engine::SceneObject* toggle = FindElement<engine::SceneObject>(path))
            toggle->SetActive(activeButton);
}

void StartPanel::OnVibButton() {
    activeVib = !activeVib;
    // Follows the flag just flipped, by the same rule as the callback bound in Start.
    if (engine::SceneObject* mark = OffVib()) mark->SetActive(!activeVib);
    VibratorManager::Switch();
}

}  // namespace game
