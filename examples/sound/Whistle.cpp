#include "examples/sound/Whistle.h"

#include "engine/audio/ClipBuilder.h"

namespace examples {

engine::SoundClip Whistle() {
    using engine::ClipBuilder;
    // Two bright notes a fifth apart with a little vibrato, and a breath of noise under the first.
    engine::SoundClip clip =
        ClipBuilder(0.4f, 5)
            .Add(ClipBuilder::Tone{.length = 0.14f, .from = 1568, .to = 1760, .gain = 0.5f, .vibrato = 0.3f})
            .Add(ClipBuilder::Tone{.start = 0.16f, .length = 0.2f, .from = 2349, .gain = 0.5f, .decay = 6})
            .Add(ClipBuilder::Noise{.length = 0.1f, .gain = 0.08f, .cutoffFrom = 5000, .highPass = 1500})
            .Build(0.6f);
    // Gain, voice cap, shortest interval between starts, priority: as MakeGameSounds' table sets them.
    clip.gain = 0.6f;
    clip.maxVoices = 1;
    clip.minInterval = 0.3f;
    clip.priority = 3;
    return clip;
}

}  // namespace examples
