#pragma once
// A manager of the game scene with no members of its own; it only registers, and nothing reads it.
#include "game/core/Singleleton.h"

namespace game {

class AnimationManager : public Singleleton<AnimationManager> {};

}  // namespace game
