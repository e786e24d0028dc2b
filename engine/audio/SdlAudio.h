#pragma once
// Sound through SDL's own audio: one output device, 16-bit mono at kAudioSampleRate, fed with
// SDL_QueueAudio from the main thread (no callback, so no locks, and the same code runs where SDL has
// no threads). SDL converts to whatever the device wants.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // nullptr, with SDL's reason in `error`, when no device opens (then use NullAudio).
    static std::unique_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;

    const char* name() const override { return name_.c_str(); }
    bool plays() const override { return true; }
    size_t Queued() const override;
    void Submit(const int16_t* samples, size_t count) override;
    void Start() override;
    void Finish(float maxSeconds) override;

private:
    SdlAudio(uint32_t device, std::string name) : device_(device), name_(std::move(name)) {}
    uint32_t device_;
    std::string name_;
    bool started_ = false;
};

}  // namespace engine
