/*
 * Chooses a back end from the options and the environment, then hands it to a new Audio service
 * owned by the engine. A device that fails to open is replaced by the null back end, so the caller
 * gets a working service either way.
 */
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
// A variable that is set but empty counts as not named.
bool DriverNamed() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver;
}
}  // namespace

Audio& InstallAudio(Engine& engine, const AudioOptions& options) {
    // A repeated call returns the service already installed and ignores the new options.
    if (Audio* installed = engine.GetService<Audio>()) return *installed;
    const bool wanted = options.device && (!options.headless || DriverNamed());
    std::string error;
    std::unique_ptr<AudioBackend> backend = wanted ? SdlAudio::Open(&error) : nullptr;
    if (backend) {
        Log::Debug("audio", std::string("audio: ") + backend->name());
    } else if (wanted) {
        // A device that was wanted and did not open is worth a word: the player hears nothing.
        Log::Warning("audio", "audio: null (no sound device: " + error + ")");
    } else {
        Log::Debug("audio", options.device ? "audio: null (headless; SDL_AUDIODRIVER picks a driver)"
                                           : "audio: null (muted for this run)");
    }
    if (!backend) backend = std::make_unique<NullAudio>();
    // Pacing follows `headless` alone, whichever back end was chosen.
    const auto pacing = options.headless ? Audio::Pacing::GameTime : Audio::Pacing::RealTime;
    return engine.AddService(std::make_unique<Audio>(std::move(backend), pacing));
}

}  // namespace engine
