/*
 * Opens an SDL output device and feeds it through SDL's own queue. Open takes the audio subsystem
 * first and the device second, and the destructor gives them back in reverse. The device starts
 * paused, so samples given to Submit pile up until Start unpauses it; Finish then waits for the
 * queue to drain within a time limit.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/SoundClip.h"

namespace engine {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        // SDL counts subsystem inits, so a failed open gives back the one taken above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudio>(
        new SdlAudio(device, std::string("sdl (") + (driver ? driver : "?") + ")"));
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t SdlAudio::Queued() const {
    // SDL counts bytes: 2048 queued bytes are 1024 samples.
    return SDL_GetQueuedAudioSize(device_) / sizeof(int16_t);
}

void SdlAudio::Submit(const int16_t* samples, size_t count) {
    if (count == 0) return;
    // A failure here (the device went away) only costs this frame's sound.
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(int16_t)));
}

void SdlAudio::Start() {
    if (started_) return;
    started_ = true;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::Finish(float maxSeconds) {
    // A device still paused would not drain its queue, and the wait below would run to the
    // deadline.
    Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxSeconds);
    while (Queued() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The device's own buffer, taken from the queue last, plays out too.
    if (Queued() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

}  // namespace engine
