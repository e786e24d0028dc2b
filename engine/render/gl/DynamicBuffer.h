#pragma once

#include <cstddef>

namespace engine::gl {

// A GL buffer refilled every frame (instance data, batched vertices). It grows to the largest
// size asked for and is orphaned on each upload so the driver never waits on the last frame.
// The GL buffer is made on first use, so the owner may be built before the context.
class DynamicBuffer {
public:
    explicit DynamicBuffer(unsigned target);
    ~DynamicBuffer();
    DynamicBuffer(const DynamicBuffer&) = delete;
    DynamicBuffer& operator=(const DynamicBuffer&) = delete;

    void Upload(const void* data, size_t bytes);  // leaves the buffer bound
    void Bind();
    unsigned Id() const { return buffer_; }

private:
    unsigned target_;
    unsigned buffer_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine::gl
