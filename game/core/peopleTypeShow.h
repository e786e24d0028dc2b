#pragma once
// One entry of GameManager's person templates: the person template released by balls of a colour.
#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "game/core/Enumerations.h"

namespace game {

struct peopleTypeShow {
    PeopleType _peopleType = PeopleType::blue;
    const engine::Template* peoplePrefab = nullptr;

    static void DeclareFields(engine::FieldList<peopleTypeShow>& f) {
        f.Field("_peopleType", &peopleTypeShow::_peopleType);
        f.Field("peoplePrefab", &peopleTypeShow::peoplePrefab);
    }
};

}  // namespace game
