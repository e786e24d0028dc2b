/*
 * Synthesizes the game's sound effects and its music loop from tones and filtered noise, with no
 * audio files read here. Each small function builds one clip and shares nothing with the others
 * but the note table. MakeGameSounds lists these functions with their playback settings and hands
 * the clips to the audio engine one by one. The order of that list has to follow the GameSound
 * enum.
 */
#include "game/services/GameSound.h"

#include <array>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipBuilder.h"

namespace game {

namespace {

using engine::ClipBuilder;
using engine::SoundClip;
using Tone = ClipBuilder::Tone;
using Noise = ClipBuilder::Noise;
using Wave = ClipBuilder::Wave;

// Notes, Hz.
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, G4 = 392.0f, A4 = 440.0f, B4 = 493.88f;
// Each note here is twice the one an octave below, so code further down gets missing notes by
// halving or doubling: A4 / 2 is 220 Hz.
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f, B5 = 987.77f;
constexpr float C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f;

// The pitch slides up from 330 to 560 Hz within 0.11 s; the clip is 0.03 s longer than the tone.
SoundClip Press() {
    return ClipBuilder(0.14f)
        .Add(Tone{.length = 0.11f,
                  .from = 330,
                  .to = 560,
                  .gain = 0.6f,
                  .attack = 0.004f,
                  .release = 0.04f,
                  .decay = 14,
                  .wave = Wave::Sine})
        .Build(0.6f);
}

// The first note ends at 0.12 s and the second starts at 0.14 s, so a short gap keeps them apart.
// The second also starts lower (196 Hz) than the first ends (233 Hz), which keeps the line
// falling.
SoundClip NoMoves() {
    // Two low, short notes falling: "nope", without a buzz.
    return ClipBuilder(0.32f)
        .Add(Tone{.length = 0.12f, .from = 247, .to = 233, .gain = 0.5f, .release = 0.05f, .decay = 10})
        .Add(Tone{.start = 0.14f,
                  .length = 0.16f,
                  .from = 196,
                  .to = 175,
                  .gain = 0.5f,
                  .release = 0.07f,
                  .decay = 9})
        .Build(0.55f);
}

SoundClip Miss() {
    // One soft, low tap: the press was felt, nothing came of it.
    return ClipBuilder(0.1f)
        .Add(Tone{.length = 0.07f, .from = 220, .to = 180, .gain = 0.4f, .release = 0.04f, .decay = 18})
        .Build(0.4f);
}

// Noise and tone both sweep downwards, which makes the pop; the quiet E6 enters 0.02 s later, just
// behind the attack, and adds the bright top.
SoundClip Burst() {
    // A pop with a bright top and a soft whoosh under it.
    return ClipBuilder(0.45f, 7)
        .Add(Noise{
            .length = 0.3f, .gain = 0.5f, .release = 0.12f, .decay = 12, .cutoffFrom = 6000, .cutoffTo = 700})
        .Add(Tone{.length = 0.16f,
                  .from = 620,
                  .to = 140,
                  .gain = 0.7f,
                  .attack = 0.002f,
                  .release = 0.05f,
                  .decay = 16,
                  .wave = Wave::Sine})
        .Add(Tone{.start = 0.02f, .length = 0.12f, .from = E6, .gain = 0.12f, .release = 0.06f, .decay = 20})
        .Echo(0.07f, 0.22f, 2)
        .Build(0.75f);
}

// The noise cutoff starts at 1400 Hz, against 6000 Hz in Burst, and that is what makes this one
// dark.
SoundClip Spill() {
    // A wet splat: dark noise and a falling low tone.
    return ClipBuilder(0.45f, 11)
        .Add(Noise{.length = 0.32f,
                   .gain = 0.5f,
                   .attack = 0.004f,
                   .release = 0.15f,
                   .decay = 8,
                   .cutoffFrom = 1400,
                   .cutoffTo = 250})
        .Add(Tone{.length = 0.28f,
                  .from = 300,
                  .to = 85,
                  .gain = 0.55f,
                  .release = 0.1f,
                  .decay = 7,
                  .wave = Wave::Sine})
        .Build(0.7f);
}

// A very short rise of one whole tone, A5 to B5, brief enough to be repeated quickly as people are
// counted.
SoundClip Counted() {
    return ClipBuilder(0.1f)
        .Add(Tone{.length = 0.08f,
                  .from = A5,
                  .to = B5,
                  .gain = 0.5f,
                  .attack = 0.003f,
                  .release = 0.04f,
                  .decay = 30,
                  .wave = Wave::Sine})
        .Build(0.5f);
}

// Four notes of a C major chord start 0.08 s apart but last 0.45 s each, so they pile up into a
// chord; the last one starts at 0.24 s and ends at 0.69 s.
SoundClip StageClear() {
    ClipBuilder b(1.1f);
    const std::array<float, 4> notes = {C5, E5, G5, C6};
    for (size_t i = 0; i < notes.size(); ++i)
        b.Add(Tone{.start = 0.08f * static_cast<float>(i),
                   .length = 0.45f,
                   .from = notes[i],
                   .gain = 0.45f,
                   .attack = 0.005f,
                   .release = 0.2f,
                   .decay = 5,
                   .wave = Wave::Triangle});
    // The faint G6 starts at 0.32 s, which is where a fifth note would fall in the 0.08 s spacing.
    // A change to that spacing should move this start too.
    b.Add(Tone{.start = 0.32f,
               .length = 0.6f,
               .from = G6,
               .gain = 0.08f,
               .attack = 0.03f,
               .release = 0.3f,
               .vibrato = 0.15f,
               .wave = Wave::Sine});
    return b.Echo(0.12f, 0.25f, 2).Build(0.7f);
}

// The 15 ms of noise gives the tick its click; its high-pass at 2000 Hz keeps it above the tone,
// which stays between 1050 and 1250 Hz.
SoundClip MoveTick() {
    return ClipBuilder(0.08f, 3)
        .Add(Tone{.length = 0.06f,
                  .from = 1250,
                  .to = 1050,
                  .gain = 0.6f,
                  .attack = 0.002f,
                  .release = 0.03f,
                  .decay = 45,
                  .wave = Wave::Sine})
        .Add(Noise{.length = 0.015f, .gain = 0.15f, .release = 0.01f, .cutoffFrom = 8000, .highPass = 2000})
        .Build(0.55f);
}

// The second note starts at 0.055 s, 5 ms before the first ends, so the two join without a gap.
SoundClip Coin() {
    return ClipBuilder(0.3f)
        .Add(Tone{.length = 0.06f, .from = B5, .gain = 0.45f, .attack = 0.002f, .release = 0.02f})
        .Add(Tone{.start = 0.055f,
                  .length = 0.22f,
                  .from = E6,
                  .gain = 0.45f,
                  .attack = 0.002f,
                  .release = 0.1f,
                  .decay = 12})
        .Build(0.5f);
}

// Built like Spill, from falling noise and a falling tone, but brighter and less than half as
// long, since several people can break close together.
SoundClip PersonBreak() {
    return ClipBuilder(0.18f, 5)
        .Add(Noise{.length = 0.13f,
                   .gain = 0.5f,
                   .release = 0.06f,
                   .decay = 24,
                   .cutoffFrom = 3000,
                   .cutoffTo = 500})
        .Add(Tone{.length = 0.09f,
                  .from = 480,
                  .to = 190,
                  .gain = 0.5f,
                  .release = 0.04f,
                  .decay = 20,
                  .wave = Wave::Sine})
        .Build(0.55f);
}

// The main tone climbs one octave, 600 to 1200 Hz. The quieter upper tone enters 0.05 s later and
// is shorter by the same amount, so both end at 0.4 s.
SoundClip DyeDoor() {
    // A soft upward shimmer.
    return ClipBuilder(0.5f)
        .Add(Tone{.length = 0.4f,
                  .from = 600,
                  .to = 1200,
                  .gain = 0.4f,
                  .attack = 0.03f,
                  .release = 0.2f,
                  .vibrato = 0.25f,
                  .wave = Wave::Sine})
        .Add(Tone{.start = 0.05f,
                  .length = 0.35f,
                  .from = 1800,
                  .to = 2400,
                  .gain = 0.1f,
                  .attack = 0.04f,
                  .release = 0.2f,
                  .wave = Wave::Sine})
        .Build(0.45f);
}

// Works in two parts: noise whose cutoff opens from 600 to 5000 Hz over a rising tone, then a
// chord.
SoundClip BoxOpen() {
    ClipBuilder b(1.4f, 13);
    b.Add(Noise{.length = 0.5f,
                .gain = 0.35f,
                .attack = 0.05f,
                .release = 0.3f,
                .cutoffFrom = 600,
                .cutoffTo = 5000});
    b.Add(Tone{.length = 0.35f,
               .from = 200,
               .to = 420,
               .gain = 0.4f,
               .attack = 0.02f,
               .release = 0.1f,
               .wave = Wave::Sine});
    // All four notes share one start, so this is a struck chord and not a run. It comes in at 0.32
    // s, just before the rising tone ends at 0.35 s, which leaves no hole between the parts.
    for (float note : {C5, E5, G5, C6})
        b.Add(Tone{.start = 0.32f,
                   .length = 0.9f,
                   .from = note,
                   .gain = 0.3f,
                   .attack = 0.006f,
                   .release = 0.4f,
                   .decay = 3,
                   .wave = Wave::Triangle});
    return b.Echo(0.11f, 0.25f, 3).Build(0.75f);
}

// The run's notes start at 0, 0.11, 0.22 and 0.33 s, and the last one rings until 0.53 s. The
// closing chord enters at 0.46 s, under that tail.
SoundClip Completed() {
    ClipBuilder b(1.6f);
    const std::array<float, 4> run = {G4, C5, E5, G5};
    for (size_t i = 0; i < run.size(); ++i)
        b.Add(Tone{.start = 0.11f * static_cast<float>(i),
                   .length = 0.2f,
                   .from = run[i],
                   .gain = 0.45f,
                   .attack = 0.005f,
                   .release = 0.08f,
                   .decay = 4,
                   .wave = Wave::Triangle});
    // The gain per note is lower than in the run (0.28 against 0.45) because four notes sound
    // together here.
    for (float note : {C5, E5, G5, C6})
        b.Add(Tone{.start = 0.46f,
                   .length = 0.95f,
                   .from = note,
                   .gain = 0.28f,
                   .attack = 0.01f,
                   .release = 0.5f,
                   .decay = 2,
                   .vibrato = 0.08f,
                   .wave = Wave::Triangle});
    return b.Echo(0.13f, 0.2f, 2).Build(0.75f);
}

SoundClip Failed() {
    // Falling and gentle: a try-again, not a buzzer.
    ClipBuilder b(1.3f);
    // The last note is held for 0.7 s instead of 0.3 s. It starts at 0.6 s and so ends at 1.3 s,
    // the full length given to the builder; a longer note or wider spacing needs a longer clip.
    const std::array<float, 4> run = {G4, E4, D4, C4};
    for (size_t i = 0; i < run.size(); ++i)
        b.Add(Tone{.start = 0.2f * static_cast<float>(i),
                   .length = i + 1 == run.size() ? 0.7f : 0.3f,
                   .from = run[i],
                   .gain = 0.45f,
                   .attack = 0.01f,
                   .release = 0.15f,
                   .decay = 3,
                   .wave = Wave::Sine});
    return b.Echo(0.15f, 0.2f, 2).Build(0.6f);
}

// The same recipe as MoveTick, a falling tone with a noise click, but lower and shorter so that
// the two can be told apart.
SoundClip Button() {
    return ClipBuilder(0.06f, 17)
        .Add(Tone{.length = 0.04f,
                  .from = 1100,
                  .to = 750,
                  .gain = 0.5f,
                  .attack = 0.002f,
                  .release = 0.02f,
                  .decay = 40,
                  .wave = Wave::Sine})
        .Add(Noise{.length = 0.012f, .gain = 0.12f, .release = 0.008f, .cutoffFrom = 7000, .highPass = 1500})
        .Build(0.45f);
}

SoundClip Upgrade() {
    ClipBuilder b(0.6f);
    // 1.0595 is about one semitone up, so G5 becomes roughly 830.6 Hz; the note table holds no
    // sharps.
    const std::array<float, 3> run = {E5, G5 * 1.0595f, B5};  // E, G sharp, B: a bright major triad
    for (size_t i = 0; i < run.size(); ++i)
        b.Add(Tone{.start = 0.06f * static_cast<float>(i),
                   .length = 0.3f,
                   .from = run[i],
                   .gain = 0.4f,
                   .attack = 0.003f,
                   .release = 0.12f,
                   .decay = 7,
                   .wave = Wave::Triangle});
    b.Add(Tone{.start = 0.15f,
               .length = 0.35f,
               .from = E6,
               .gain = 0.08f,
               .attack = 0.02f,
               .release = 0.2f,
               .vibrato = 0.2f,
               .wave = Wave::Sine});
    return b.Build(0.6f);
}

SoundClip RewardTick() {
    return ClipBuilder(0.07f)
        .Add(Tone{.length = 0.05f,
                  .from = G6,
                  .gain = 0.4f,
                  .attack = 0.002f,
                  .release = 0.025f,
                  .decay = 35,
                  .wave = Wave::Sine})
        .Build(0.4f);
}

// A bar lasts 2.4 s and the whole loop 9.6 s. Timing derives from kBeat, except for the fixed note
// lengths and the spare second.
SoundClip Music() {
    // Four bars at 100 beats a minute, C - Am - F - G: a plucked arpeggio in eighths over a soft bass.
    constexpr float kBeat = 0.6f;
    constexpr float kBar = 4 * kBeat;
    // Each row is one bar, lowest note first. The bass plays entry 0 an octave down and the
    // arpeggio plays the entries an octave up, so C4 in a row is heard as C5.
    const std::array<std::array<float, 4>, 4> chords = {{{C4, E4, G4, C5},
                                                         {A4 / 2, C4, E4, A4},
                                                         {174.61f, A4 / 2, C4, 349.23f},
                                                         {G4 / 2, B4 / 2, D5 / 2, G4}}};
    // The extra second leaves room for sound that runs past the loop point: the last pluck starts
    // at 9.3 s and ends at 9.8 s, while the loop is 9.6 s long.
    ClipBuilder b(4 * kBar + 1.0f, 23);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float at = kBar * static_cast<float>(bar);
        const auto& chord = chords[bar];
        b.Add(Tone{.start = at,
                   .length = kBar,
                   .from = chord[0] / 2,
                   .gain = 0.35f,
                   .attack = 0.02f,
                   .release = 0.3f,
                   .decay = 0.8f,
                   .wave = Wave::Sine});
        // The values index a chord row, so they must stay within 0 to 3. Eight steps of half a
        // beat fill the bar exactly; in the third bar, step 4 picks entry 2 (C4) and sounds at 4.8
        // + 1.2 = 6.0 s.
        const std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 2, 3};
        for (size_t step = 0; step < pattern.size(); ++step)
            b.Add(Tone{.start = at + kBeat / 2 * static_cast<float>(step),
                       .length = 0.5f,
                       .from = chord[pattern[step]] * 2,
                       .gain = 0.18f,
                       .attack = 0.004f,
                       .release = 0.2f,
                       .decay = 7,
                       .wave = Wave::Triangle});
    }
    return b.Echo(kBeat * 0.75f, 0.25f, 3).BuildLoop(4 * kBar, 0.6f);
}

}  // namespace

void MakeGameSounds(engine::Audio& audio, bool synthesize) {
    // One row holds the clip's maker and its settings in the mix. The gain here is separate from
    // the level passed to Build, so loudness between sounds can be balanced without touching a
    // recipe.
    struct Entry {
        SoundClip (*make)();
        float gain;
        int maxVoices;
        float minInterval;  // seconds
        int priority;       // which voices a busy mixer gives up first (lowest)
    };
    // In GameSound order.
    static constexpr Entry kSounds[] = {
        {Press, 0.55f, 3, 0.0f, 2},        {NoMoves, 0.6f, 1, 0.25f, 2},  {Burst, 0.8f, 3, 0.0f, 3},
        {Spill, 0.7f, 2, 0.0f, 3},         {Counted, 0.22f, 3, 0.05f, 0}, {StageClear, 0.7f, 1, 0.5f, 4},
        {MoveTick, 0.45f, 3, 0.0f, 2},     {Coin, 0.28f, 3, 0.06f, 1},    {PersonBreak, 0.3f, 3, 0.07f, 0},
        {DyeDoor, 0.3f, 2, 0.15f, 1},      {BoxOpen, 0.8f, 1, 0.5f, 4},   {Completed, 0.7f, 1, 0.5f, 4},
        {Failed, 0.6f, 1, 0.5f, 4},        {Button, 0.5f, 2, 0.03f, 3},   {Upgrade, 0.55f, 2, 0.0f, 3},
        {RewardTick, 0.25f, 2, 0.045f, 1}, {Music, 0.3f, 1, 0.0f, 0},     {Miss, 0.3f, 1, 0.12f, 1},
    };
    // This compares only the number of rows. Two swapped rows would still compile and give both
    // sounds the wrong clip, so a new sound needs its row at the same position as its enum value.
    static_assert(std::size(kSounds) == static_cast<size_t>(GameSound::Count));
    for (const Entry& entry : kSounds) {
        // When synthesize is false no maker runs, but an empty clip is still added with its
        // settings, so the number and order of the clips stay the same.
        SoundClip clip = synthesize ? entry.make() : SoundClip{};
        clip.gain = entry.gain;
        clip.maxVoices = entry.maxVoices;
        clip.minInterval = entry.minInterval;
        clip.priority = entry.priority;
        // The settings must be written before this move, as the clip's contents are given away
        // here.
        audio.Add(std::move(clip));
    }
}

}  // namespace game
