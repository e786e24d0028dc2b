#include "engine/audio/AudioModule.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool DriverNamed() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}
}  // namespace

Audio& InstallAudio(Engine& engine, const AudioOptions& options) {
    if (Audio* installed = engine.GetService<Audio>()) return *installed;
    std::unique_ptr<AudioBackend> backend;
    std::string why;
    if (!options.device) {
        why = "muted for this run";
    } else if (options.headless && !DriverNamed()) {
        why = "headless; SDL_AUDIODRIVER picks a driver";
    } else {
        std::string error;
        backend = SdlAudio::Open(&error);
        if (!backend) why = "no sound device: " + error;
    }
    if (backend) {
        Log::Debug("audio", std::string("audio: ") + backend->name());
    } else {
        backend = std::make_unique<NullAudio>();
        Log::Debug("audio", "audio: null (" + why + ")");
    }
    const auto pacing = options.headless ? Audio::Pacing::GameTime : Audio::Pacing::RealTime;
    return engine.AddService(std::make_unique<Audio>(std::move(backend), pacing));
}

}  // namespace engine
