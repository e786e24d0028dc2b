#pragma once
// The device side of sound: something that takes mixed 16-bit mono samples at kAudioSampleRate and
// plays them in order. The Audio service mixes a frame's worth at a time and hands it over here.
#include <cstddef>
#include <cstdint>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // "sdl (<driver>)" or "null", for the log.
    virtual const char* name() const = 0;
    // False for the null back end: nothing is heard, so nothing needs mixing.
    virtual bool plays() const = 0;
    // Samples handed over and not played yet.
    virtual size_t Queued() const = 0;
    virtual void Submit(const int16_t* samples, size_t count) = 0;
    // Playback begins (the device starts paused until then).
    virtual void Start() = 0;
    // At the end of the run: plays out what is queued, waiting at most `maxSeconds`.
    virtual void Finish(float maxSeconds) = 0;
};

// Plays nothing; the back end when no device opens, and of runs and tests that ask for none.
class NullAudio : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool plays() const override { return false; }
    size_t Queued() const override { return 0; }
    void Submit(const int16_t*, size_t) override {}
    void Start() override {}
    void Finish(float) override {}
};

}  // namespace engine
