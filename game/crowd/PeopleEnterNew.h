#pragma once
// Marks the entrance of a stage on a trigger volume: a person entering it becomes an ordinary walker
// again (PeopleBehavior reacts to it).
#include "engine/core/Component.h"

namespace game {

class PeopleEnterNew : public engine::Component {};

}  // namespace game
