#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/RenderDevice.h"
#include "engine/render/gl/RenderLog.h"

struct SDL_Window;

namespace engine::gl {

// The SDL window (or offscreen surface) and its OpenGL context: desktop GL 3.3 core first,
// OpenGL ES 3.0 when that fails. SDL's video subsystem is started on first use and left running.
class GlContext {
public:
    static std::unique_ptr<GlContext> Create(const RenderDeviceOptions& options, const RenderLog& log);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent();
    void Swap();

    bool IsGles() const { return gles_; }
    bool Headless() const { return headless_; }
    // The first lines of every shader: version, and default precision on ES.
    const char* ShaderPrefix() const;
    std::string Describe() const { return description_; }

    SDL_Window* Window() const { return window_; }
    glm::ivec2 DrawableSize() const;
    void SetWindowSize(int width, int height);

private:
    GlContext() = default;
    bool Open(const RenderDeviceOptions& options, bool gles);
    void Close();
    void SetWindowIcon();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool headless_ = false;
    std::string description_;
};

}  // namespace engine::gl
