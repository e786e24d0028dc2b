#pragma once
// The level list and the level counter. Builds the current level as one object under the level parent
// from its template, replaces it by the next level or by a fresh copy of the same level, and keeps the
// 1-based counter in the stored settings under "level". The template index is always derived from the
// counter: the list repeats from its first template after its last while the counter keeps counting.
//
// Events: `reOrup` once a new level object exists (its LevelItem is `_currentLevelItem`), `LevelUp`
// after it: one frame time later at the first load, in the same call on NextLevel and TryAgin.
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/LevelItem.h"
#include "game/core/Singleleton.h"

namespace game {

class CameraManager;

class LevelManager : public Singleleton<LevelManager> {
public:
    static void DeclareFields(engine::FieldList<LevelManager>& f);

    engine::Ref<LevelItem> _currentLevelItem;  // the level in play, or none
    engine::Event<> LevelUp;                   // raised after a level has been built
    engine::Event<> reOrup;                    // raised when a level object has been built
    int levelPrefabsNumber = 0;                // entries of the level list; set at the first frame
    static inline const std::string levelString = "level";  // stored-settings key of the counter
    // Levels finished (won or lost) in this run: every NextLevel and TryAgin follows an outcome.
    int levelsPlayed = 0;

    // The level counter, 1-based, equal to the stored "level".
    int LevelUIShow() const { return levelUIShow; }
    void SetLevelUIShow(int value) { levelUIShow = value; }

    // Builds level template `index` under the level parent, keeping the template's local pose.
    engine::SceneObject* CreatLevel(int index);
    // `_currentLevelItem` ← the LevelItem of CreatLevel(index).
    void GetCurrentLevelInfo(int index);
    // The level load: the old level object goes (at the end of the frame), the new one is built and
    // `reOrup` is raised. Returns the new `_currentLevelItem`.
    LevelItem* ReadLevel(int index);
    // Destroys the level object in play (removed at the end of the frame) and clears
    // `_currentLevelItem`.
    void DeletyLevel();
    // The template index of the stored counter: (counter - 1) modulo the number of templates.
    int CountInstantiateLevel() const;
    // Advances and stores the counter, builds that level, raises LevelUp.
    void NextLevel();
    // Builds the current level again; the counter is unchanged.
    void TryAgin();
    // The template of the level in play (nullptr before the first load or without levels).
    const engine::Template* CurrentTemplate() const;
    // Builds the level in play afresh from its template (after the file changed on disk): the counter
    // and the levels played are unchanged.
    void Restart() { Rebuild(); }

    // The stored counter, never below 1 (absent means 1).
    static int StoredCounter();

private:
    void Create() override;
    void Start() override;
    void delay();    // raises LevelUp; run only as a delayed call
    void Rebuild();  // builds the level of the stored counter and raises LevelUp

    engine::Transform* creatLevelPosition = nullptr;            // editor: parent of the level object
    std::vector<const engine::Template*> levelPrefabContainer;  // editor: level templates in play order
    int levelUIShow = 1;
    engine::Ref<CameraManager> cameraManager;
    int instantiateLevel = 0;
};

}  // namespace game
