/*
 * Counts registered people who hit the box, shows their share of the expected number as a fill
 * level on two materials, and decides the level from it. The first counted hit starts the judging;
 * each hit also removes one entry from the shared `peopleFinal` list, whose remaining size tells
 * Update when to judge. A full box opens, pays a bonus and then completes the level, while one
 * that runs out of people completes it without the bonus.
 */
#include "game/crowd/BoxReward.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "game/core/GameManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/StartPanel.h"

namespace game {

namespace {
constexpr float kFull = 10.0f;
constexpr int kFewLeftToJudge = 3;
constexpr int kFewLeftToClose = 1;
}  // namespace

void BoxReward::DeclareFields(engine::FieldList<BoxReward>& f) {
    f.Field("materialChild1", &BoxReward::materialChild1);
    f.Field("materialChild2", &BoxReward::materialChild2);
}

void BoxReward::Create() {
    if (materialChild1) materialChild1->SetFloat("Show", 0.0f);
    timer = kJudgeSeconds;
    if (materialChild2) materialChild2->SetFloat("Show", 0.0f);
}

void BoxReward::OnEnable() {
    isStart_ = false;
    // Any negative value means that the expected count has not been taken yet; 0 is a real count.
    finalNumber = -2;
}

void BoxReward::Start() {
    _poolManager = PoolManager::Instance();
    gameManager = GameManager::Instance();
    animator = gameObject().GetComponent<engine::Animator>();
}

// With 3 of 4 expected people in, the level is 10 * 3 / 4 = 7.5, short of the full 10.
float BoxReward::CountMaterialNeedNumber() const {
    // Floating point on purpose: nobody expected (0) makes the box full at once.
    return kFull * static_cast<float>(peopleNumber_) / static_cast<float>(finalNumber);
}

void BoxReward::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.gameObject;
    if (!other || other->layer() != kPeopleLayer || !gameManager) return;
    auto& registered = gameManager->peopleFinal;
    const auto it =
        std::find_if(registered.begin(), registered.end(),
                     [other](const engine::Ref<engine::SceneObject>& r) { return r.get() == other; });
    // Erasing the entry below makes further contacts by the same person end here, unless the list
    // holds that person again.
    if (it == registered.end()) return;
    // The expected count is fixed at the first counted hit, so later changes to `number` do not
    // move the goal.
    if (finalNumber < 0) {
        isStart_ = true;
        finalNumber = gameManager->number;
    }
    peopleNumber_ += 1;
    registered.erase(it);
    Dye();
    BoxAnimator();
}

void BoxReward::Dye() {
    const float level = CountMaterialNeedNumber();
    if (materialChild1) materialChild1->SetFloat("Show", level);
    if (materialChild2) materialChild2->SetFloat("Show", level);
}

void BoxReward::BoxAnimator() {
    if (tween) return;  // one bounce at a time
    tween = engine::tween::PunchScale(transform(), glm::vec3(0.1f), 0.1f, 10, 1.0f);
    // The callback may run after the box is gone, hence the checked reference; emptying the handle
    // lets the next hit bounce again.
    tween.OnComplete([self = engine::Ref<BoxReward>(this)] {
        if (!self) return;
        self->tween.Kill(false);
        self->tween = {};
    });
}

void BoxReward::Update() {
    if (!isStart_ || !gameManager) return;
    if (static_cast<int>(gameManager->peopleFinal.size()) <= kFewLeftToJudge) Judege();
    // The call above may have settled the result, and judging again would repeat the decision.
    if (!isStart_) return;
    timer -= engine::GameTime().deltaTime();
    // The timer is not rewound, so once it has run out an undecided box is judged every frame.
    if (timer <= 0) Judege();
}

// With 2 of 4 in and 2 still registered, the level is 5 and neither branch applies, so judging
// goes on.
void BoxReward::Judege() {
    if (CountMaterialNeedNumber() >= kFull) {
        isStart_ = false;
        if (Win()) Invoke(&BoxReward::OpenBox, 1.0f);
    } else if (gameManager && static_cast<int>(gameManager->peopleFinal.size()) <= kFewLeftToClose) {
        // At most one registered person left on the way: the level closes without the bonus.
        isStart_ = false;
        if (Win()) Invoke(&BoxReward::Completed, 1.0f);
    }
}

bool BoxReward::Win() {
    // The decision wins the level now, not when the panel comes: a target still waiting for people
    // must not fail it while the box opens. A level a target has already failed stays failed.
    StartPanel* panel = StartPanel::Panel();
    return !panel || panel->Decide(StartPanel::Outcome::Completed);
}

void BoxReward::OpenBox() {
    SoundManager::Play(GameSound::BoxOpen);
    if (animator) animator->SetEnabled(true);
    Invoke(&BoxReward::AddMoeny, 1.0f);
    // Both delays count from the opening, so the panel follows the bonus by two seconds.
    Invoke(&BoxReward::Completed, 3.0f);
}

void BoxReward::AddMoeny() {
    if (MoneyManager* money = MoneyManager::Instance())
        money->AddMoney2(engine::Rng().Range(kBonusMin, kBonusMaxExclusive), transform().position());
}

void BoxReward::Completed() {
    if (StartPanel* panel = StartPanel::Panel()) panel->Completed();
}

}  // namespace game
