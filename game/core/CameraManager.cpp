/*
 * Runs the level's views from two entry points: UpdateCamera on each reOrup, and ChangeCamera at a
 * hand-over. A load starts a chain of delayed calls, UpdateCamera to Switch to ChangeSwitchTime,
 * unless switchCamera is false, which goes straight to the last step. Both entry points edit the
 * level's own lists by reference, so an entry removed here is gone from the level object too. The
 * HUD is looked up at each use and may be absent.
 */
#include "game/core/CameraManager.h"

#include "game/core/LevelManager.h"
#include "game/ui/StartPanel.h"

namespace game {

void CameraManager::DeclareFields(engine::FieldList<CameraManager>& f) {
    f.Field("_cameraBlender", &CameraManager::_cameraBlender);
}

std::vector<engine::SceneObject*>& CameraManager::cameraContainer() {
    LevelItem* level = level_.get();
    if (!level) {
        noCameras_.clear();
        return noCameras_;
    }
    return level->cameraContainer;
}

std::vector<engine::Collider*>& CameraManager::groundContainer() {
    LevelItem* level = level_.get();
    if (!level) {
        noGrounds_.clear();
        return noGrounds_;
    }
    return level->GroundContainer;
}

void CameraManager::Create() {
    Singleleton::Create();
    if (!IsRegistered()) return;
    _levelManager = LevelManager::Instance();
    // The handler holds a Ref instead of `this`, so an event raised after the director is gone
    // does nothing.
    engine::Ref<CameraManager> self(this);
    if (LevelManager* levels = _levelManager.get())
        levels->reOrup += [self] {
            if (CameraManager* director = self.get()) director->UpdateCamera();
        };
}

void CameraManager::UpdateCamera() {
    LevelManager* levels = _levelManager.get();
    // reOrup is raised even when no level could be built; then the old state and switchCamera stay
    // as they are.
    if (!levels || !levels->_currentLevelItem) return;
    level_ = levels->_currentLevelItem;
    auto& cameras = cameraContainer();
    cameraNumber = static_cast<int>(cameras.size());
    if (switchCamera) {
        if (!cameras.empty()) {
            cameras.front()->SetActive(false);
            cameras.back()->SetActive(true);
        }
        // Set ahead of Switch's flip, since ChangeSwitchTime leaves the blend at 4 s. Counted from
        // the load, Switch runs at 0.5 s and the gate opens at 3.5 s.
        SetDefaultBlend(kIntroBlendSeconds);
        Invoke(&CameraManager::Switch, kIntroDelay);
        switchCamera = false;
    } else {
        // A level load arrived before the earlier intro reached Switch.
        if (StartPanel* hud = StartPanel::Panel()) hud->startbool = true;
        ChangeSwitchTime();
        if (!cameras.empty()) cameras.front()->SetActive(true);
    }
    // While the HUD itself is hidden (a load from a result panel) neither counts as showing.
    if (StartPanel* hud = StartPanel::Panel()) {
        if (engine::Image* icon = hud->StartInconImg(); icon && icon->gameObject().activeInHierarchy())
            icon->gameObject().SetActive(false);
        if (engine::SceneObject* upgrades = hud->LevelUp(); upgrades && upgrades->activeInHierarchy())
            upgrades->SetActive(false);
    }
}

void CameraManager::Switch() {
    auto& cameras = cameraContainer();
    if (!cameras.empty()) {
        cameras.front()->SetActive(true);
        cameras.back()->SetActive(false);
    }
    Invoke(&CameraManager::ChangeSwitchTime, kIntroBlendSeconds);
    // Re-armed before the blend ends, so a load during those 3 s plays its own intro.
    switchCamera = true;
}

void CameraManager::ChangeSwitchTime() {
    if (StartPanel* hud = StartPanel::Panel()) {
        hud->startbool = true;
        LevelManager* levels = _levelManager.get();
        if (engine::SceneObject* upgrades = hud->LevelUp(); upgrades && levels && levels->LevelUIShow() != 1)
            upgrades->SetActive(true);  // on level 1 the upgrades stay hidden
        // With startbool set, the next touch starts play.
        if (engine::Image* icon = hud->StartInconImg()) icon->gameObject().SetActive(true);
    }
    switchCamera = true;
    SetDefaultBlend(kStageBlendSeconds);
}

void CameraManager::ChangeCamera() {
    auto& cameras = cameraContainer();
    auto& grounds = groundContainer();
    // With [stage 1, stage 2, overview], the first call leaves [stage 2, overview] and the second
    // [overview], so the view ends on the overview.
    if (!cameras.empty()) {
        cameras.front()->SetActive(false);
        cameras.erase(cameras.begin());
    }
    if (!grounds.empty()) {
        // A null ground is skipped but still removed, which keeps the grounds in step with the
        // cameras.
        if (grounds.front()) grounds.front()->SetEnabled(false);
        grounds.erase(grounds.begin());
    }
    if (!cameras.empty()) cameras.front()->SetActive(true);
    if (!grounds.empty() && grounds.front()) grounds.front()->SetEnabled(true);
}

void CameraManager::SetDefaultBlend(float seconds) {
    blendSeconds_ = seconds;
    if (_cameraBlender) _cameraBlender->SetDefaultBlend(engine::BlendStyle::EaseInOut, seconds);
}

}  // namespace game
