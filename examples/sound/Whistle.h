#pragma once
// A sound made the way the game makes its own (game/services/GameSound.cpp): a short two-note
// whistle, rising, for a moment the player should notice without looking.
#include "engine/audio/SoundClip.h"

namespace examples {

engine::SoundClip Whistle();

}  // namespace examples
