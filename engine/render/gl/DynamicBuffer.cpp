/*
 * Creates the GL buffer on first Bind; each Upload binds it, gives it new storage and copies the
 * bytes in.
 */
#include "engine/render/gl/DynamicBuffer.h"

#include "engine/render/gl/Gl.h"

namespace engine::gl {

DynamicBuffer::DynamicBuffer(unsigned target) : target_(target) {}

DynamicBuffer::~DynamicBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void DynamicBuffer::Bind() {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(target_, buffer_);
}

void DynamicBuffer::Upload(const void* data, size_t bytes) {
    Bind();
    // Growth leaves room to spare: a first upload of 1000 bytes sets the capacity to 1000 + 500 +
    // 256 = 1756.
    if (bytes > capacity_) {
        capacity_ = bytes + bytes / 2 + 256;
    }
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
