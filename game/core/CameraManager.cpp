#include "game/core/CameraManager.h"

#include "game/core/LevelManager.h"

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
    engine::Ref<CameraManager> self(this);
    if (LevelManager* levels = _levelManager.get())
        levels->reOrup += [self] {
            if (CameraManager* director = self.get()) director->UpdateCamera();
        };
}

void CameraManager::UpdateCamera() {
    LevelManager* levels = _levelManager.get();
    if (!levels || !levels->_currentLevelItem) return;
    level_ = levels->_currentLevelItem;
    auto& cameras = cameraContainer();
    cameraNumber = static_cast<int>(cameras.size());
    if (switchCamera) {
        if (!cameras.empty()) {
            cameras.front()->SetActive(false);
            cameras.back()->SetActive(true);
        }
        SetDefaultBlend(kIntroBlendSeconds);
        Invoke(&CameraManager::Switch, kIntroDelay);
        switchCamera = false;
    } else {
        // A level load arrived before the earlier intro reached Switch.
        // TODO(hud): StartPanel::Panel()->startbool = true;
        ChangeSwitchTime();
        if (!cameras.empty()) cameras.front()->SetActive(true);
    }
    // TODO(hud): hide StartPanel::Panel()->StartInconImg and ->LevelUp when active in the hierarchy.
}

void CameraManager::Switch() {
    auto& cameras = cameraContainer();
    if (!cameras.empty()) {
        cameras.front()->SetActive(true);
        cameras.back()->SetActive(false);
    }
    Invoke(&CameraManager::ChangeSwitchTime, kIntroBlendSeconds);
    switchCamera = true;
}

void CameraManager::ChangeSwitchTime() {
    // TODO(hud): StartPanel::Panel()->startbool = true; show the upgrade group ("LevelUp") unless
    // LevelManager::LevelUIShow() is 1; show the start icon.
    switchCamera = true;
    SetDefaultBlend(kStageBlendSeconds);
}

void CameraManager::ChangeCamera() {
    auto& cameras = cameraContainer();
    auto& grounds = groundContainer();
    if (!cameras.empty()) {
        cameras.front()->SetActive(false);
        cameras.erase(cameras.begin());
    }
    if (!grounds.empty()) {
        if (grounds.front()) grounds.front()->SetEnabled(false);
        grounds.erase(grounds.begin());
    }
    if (!cameras.empty()) cameras.front()->SetActive(true);
    if (!grounds.empty() && grounds.front()) grounds.front()->SetEnabled(true);
}

void CameraManager::SetDefaultBlend(float seconds) {
    blendSeconds_ = seconds;
}

}  // namespace game
