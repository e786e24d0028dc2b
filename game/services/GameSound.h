#pragma once
// The game's sounds, one for each moment a player acts or is rewarded, in the order MakeGameSounds adds
// them to the audio bank (so a sound's value is its clip id).
namespace engine {
class Audio;
}

namespace game {

enum class GameSound : int {
    Press,        // a press spawns a ball
    NoMoves,      // a press with no moves left
    Burst,        // a released ball bursts into people
    Spill,        // a held ball touches a hazard
    Counted,      // a person counted at a target (soft; many arrive at once)
    StageClear,   // a target's number reaches zero
    MoveTick,     // one move granted at a gate
    Coin,         // a coin lands on the money icon
    PersonBreak,  // a person breaks on a hazard or an enemy
    DyeDoor,      // people recoloured at a dye door
    BoxOpen,      // the reward box opens
    Completed,    // the completed panel
    Failed,       // the failed panel
    Button,       // any button
    Upgrade,      // an upgrade bought
    RewardTick,   // the completed panel's reward counting up
    Music,        // the light music loop
    Miss,         // a press that makes no ball: off the play surface or on a hazard (soft)
    Count
};

// Synthesizes every sound (about 0.1 s of work) and adds it to `audio`'s bank in GameSound order.
// Without `synthesize` the clips keep only their play rules (caps, rate limits): enough for a back end
// that plays nothing, where plays are only recorded.
void MakeGameSounds(engine::Audio& audio, bool synthesize = true);

}  // namespace game
