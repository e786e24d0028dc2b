#pragma once
// A back end for tests: writes what it is handed to a Tape the test owns (so it can be read after the
// engine is gone), counts it as queued until the test plays it with Consume, and never allocates after
// the tape's construction (room for `capacity` samples; more is counted but not kept).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testing_support {

struct Tape {
    explicit Tape(size_t capacity = 10 * 44100) { samples.reserve(capacity); }
    void Consume(size_t count) { queued -= std::min(count, queued); }

    std::vector<int16_t> samples;
    size_t queued = 0;
    bool started = false;
    bool finished = false;
};

class RecordingAudio : public engine::AudioBackend {
public:
    explicit RecordingAudio(Tape& tape) : tape_(tape) {}

    const char* name() const override { return "recording"; }
    bool plays() const override { return true; }
    size_t Queued() const override { return tape_.queued; }
    void Submit(const int16_t* data, size_t count) override {
        const size_t room = std::min(count, tape_.samples.capacity() - tape_.samples.size());
        tape_.samples.insert(tape_.samples.end(), data, data + room);
        tape_.queued += count;
    }
    void Start() override { tape_.started = true; }
    void Finish(float) override { tape_.finished = true; }

private:
    Tape& tape_;
};

}  // namespace testing_support
