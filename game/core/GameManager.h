#pragma once
// The shared registries of people and the person templates, reached by every part of the game.
//
// Who changes the registries: a released person is appended to `allPeople` by its ball (no duplicate
// check: a pooled person may stand in it more than once); the HUD returns all of them to the pool and
// empties it at a win or a loss. A person adds itself to `peopleTouched` once it touches the current
// target; the target clears it at each stage hand-over, and every level load empties it. Dye doors append to
// `peopleFinal`; enemies and the reward box remove from it (one entry each); every level load empties it.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/Enumerations.h"
#include "game/core/Singleleton.h"
#include "game/core/peopleTypeShow.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace game {

class PeopleBehavior;

class GameManager : public Singleleton<GameManager> {
public:
    static void DeclareFields(engine::FieldList<GameManager>& f);

    engine::Transform* ball = nullptr;                         // editor; not read
    engine::Transform* peopleContainer = nullptr;              // editor: parent of the people balls release
    std::vector<peopleTypeShow> people;                        // editor: person template per colour
    std::vector<const engine::Sprite*> liquidImage;            // editor: the splash pictures of broken people
    const engine::Material* materialPeopleOriginal = nullptr;  // editor; not read
    std::vector<PeopleBehavior*> peopleTouched;                // people counted at the current target
    std::vector<engine::Ref<engine::SceneObject>> allPeople;   // every person released this level
    std::vector<engine::Ref<engine::SceneObject>> peopleFinal;  // people that passed a dye door
    int number = 0;                                             // the reward box's expected count (GetNumber)
    unsigned peopleActivations = 0;  // counts every person's activation (the run report recounts only then)

    // number ← the count of peopleFinal.
    void GetNumber() { number = static_cast<int>(peopleFinal.size()); }
};

}  // namespace game
