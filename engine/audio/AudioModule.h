#pragma once
// The audio module: installs the Audio service with an SDL device or the null back end, and logs
// which on the "audio" channel: "audio: sdl (pulseaudio)" (debug), "audio: null (no sound device:
// ...)" (a warning: a device was wanted), "audio: null (muted for this run)" (debug), ...
//
// A window run opens the default device. A headless run opens one only when SDL_AUDIODRIVER names a
// driver (for example "disk" with SDL_DISKAUDIOFILE, to record the run's sound to a file), so tests and
// CI stay silent and fast; `device = false` (--mute) never opens one.
namespace engine {

class Audio;
class Engine;

struct AudioOptions {
    bool device = true;     // false: the null back end, whatever else holds
    bool headless = false;  // fixed frame time, no window
};

Audio& InstallAudio(Engine& engine, const AudioOptions& options);

}  // namespace engine
