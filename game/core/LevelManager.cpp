#include "game/core/LevelManager.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameHooks.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SaturatingAdd.h"
#include "game/ui/StartPanel.h"

namespace game {

void LevelManager::DeclareFields(engine::FieldList<LevelManager>& f) {
    f.Field("creatLevelPosition", &LevelManager::creatLevelPosition);
    f.Field("levelPrefabContainer", &LevelManager::levelPrefabContainer, engine::NoNulls());
}

int LevelManager::StoredCounter() {
    // The game never writes a counter below 1; a damaged or hand-edited store must not turn into a
    // negative template index, so anything below 1 reads (and is stored) as the first level.
    return engine::Settings().GetIntWithin(levelString, 1, 1, engine::StoredSettings::kMax);
}

void LevelManager::Create() {
    Singleleton::Create();
    if (!IsRegistered()) return;
    // What the program's --levels and --report ask of the game.
    if (engine::GameHooks* hooks = engine::GameHooks::Find()) {
        // A level counts once its outcome is decided: the level whose result panel shows is played, even
        // when nobody presses on to the next one.
        hooks->SetLevelsPlayedQuery([] {
            LevelManager* levels = Instance();
            if (!levels) return 0;
            const StartPanel* hud = StartPanel::Panel();
            const std::string_view screen = hud ? hud->ScreenName() : "";
            return SaturatingAdd(levels->levelsPlayed, screen == "completed" || screen == "failed" ? 1 : 0);
        });
        hooks->AddReportField("level", [] {
            LevelManager* levels = Instance();
            return engine::Json(levels ? levels->LevelUIShow() : 0);
        });
        // The index of the level being played in levelPrefabContainer.
        hooks->AddReportField("levelTemplate", [] {
            LevelManager* levels = Instance();
            return engine::Json(levels ? levels->instantiateLevel : 0);
        });
    }
}

void LevelManager::Start() {
    levelPrefabsNumber = static_cast<int>(levelPrefabContainer.size());
    instantiateLevel = CountInstantiateLevel();
    levelUIShow = StoredCounter();
    cameraManager = CameraManager::Instance();
    if (cameraManager) cameraManager->switchCamera = true;  // the first load plays the intro
    ReadLevel(instantiateLevel);
    // LevelUp reaches the HUD after every first-frame step of the scene.
    Invoke(&LevelManager::delay, engine::GameTime().deltaTime());
}

int LevelManager::CountInstantiateLevel() const {
    if (levelPrefabsNumber <= 0) return 0;
    return (StoredCounter() - 1) % levelPrefabsNumber;
}

engine::SceneObject* LevelManager::CreatLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levelPrefabContainer.size()) || !levelPrefabContainer[index]) {
        engine::Log::Warning("level", "LevelManager has no level template at index " + std::to_string(index) +
                                          "; add level templates to levelPrefabContainer in the game scene.");
        return nullptr;
    }
    return engine::Content::Get().Instantiate(*levelPrefabContainer[index], creatLevelPosition);
}

void LevelManager::GetCurrentLevelInfo(int index) {
    engine::SceneObject* level = CreatLevel(index);
    _currentLevelItem = level ? level->GetComponent<LevelItem>() : nullptr;
}

LevelItem* LevelManager::ReadLevel(int index) {
    if (_currentLevelItem) DeletyLevel();
    // Who reached the last level's target, or passed its dye doors, means nothing for the new one: the
    // pool hands those people out again, and a stale entry would count them as arrived (a retry lost
    // while its people still walk) or keep a registration the new level's reward box waits for.
    if (GameManager* game = GameManager::Instance()) {
        game->peopleTouched.clear();
        game->peopleFinal.clear();
    }
    GetCurrentLevelInfo(index);
    reOrup.Invoke();
    return _currentLevelItem.get();
}

void LevelManager::DeletyLevel() {
    if (LevelItem* item = _currentLevelItem.get()) engine::Destroy(&item->gameObject());
    _currentLevelItem.reset();
}

void LevelManager::NextLevel() {
    ++levelsPlayed;
    levelUIShow = SaturatingAdd(levelUIShow, 1);  // at the largest counter the game stays on it
    engine::Settings().SetInt(levelString, levelUIShow);
    Rebuild();
}

void LevelManager::TryAgin() {
    ++levelsPlayed;
    Rebuild();
}

void LevelManager::Rebuild() {
    instantiateLevel = CountInstantiateLevel();
    ReadLevel(instantiateLevel);
    LevelUp.Invoke();
}

const engine::Template* LevelManager::CurrentTemplate() const {
    if (!_currentLevelItem || instantiateLevel < 0 ||
        instantiateLevel >= static_cast<int>(levelPrefabContainer.size()))
        return nullptr;
    return levelPrefabContainer[instantiateLevel];
}

void LevelManager::delay() {
    LevelUp.Invoke();
}

}  // namespace game
