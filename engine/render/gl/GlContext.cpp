#include "engine/render/gl/GlContext.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/render/GameIcon.h"
#include "engine/render/gl/Gl.h"

namespace engine::gl {

std::unique_ptr<GlContext> GlContext::Create(const RenderDeviceOptions& options, const RenderLog& log) {
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->headless_ = options.headless;

    // The offscreen driver draws through EGL with no display server. It must be chosen before the
    // video subsystem starts; it overrides SDL_VIDEODRIVER for a headless device.
    if (options.headless && SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.Line(std::string("cannot start SDL video (") + SDL_GetError() +
                 "); run with a display, or headless with the offscreen driver, or without rendering");
        return nullptr;
    }
    // SDL video and the GL driver stay up for the rest of the run (until SDL_Quit) rather than
    // being torn down with each device: Mesa keeps some allocations until exit, which leak
    // checkers can only attribute (and the tests suppress) while the driver is still mapped, and a
    // new device then needs no driver reload.
    if (SDL_GL_LoadLibrary(nullptr) != 0) SDL_ClearError();

    std::string firstError = "not asked for";
    if (!options.forceGles && DesktopGlPossible()) {
        if (ctx->Open(options, false)) return ctx;
        firstError = SDL_GetError();
    }
    if (ctx->Open(options, true)) return ctx;
    log.Line("no OpenGL 3.3 core (" + firstError + ") nor OpenGL ES 3.0 (" + SDL_GetError() +
             ") context on video driver " +
             (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?"));
    return nullptr;
}

GlContext::~GlContext() {
    Close();
}

bool GlContext::Open(const RenderDeviceOptions& options, bool gles) {
    Close();
    gles_ = gles;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    // The scene is drawn into the device's own framebuffers; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool offscreenDriver =
        SDL_GetCurrentVideoDriver() && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    if (options.headless && !offscreenDriver) flags |= SDL_WINDOW_HIDDEN;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) return false;
    if (!options.headless) SetWindowIcon();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));

    // Check what we actually got: some drivers hand out an older context than asked for.
    const int version = ContextVersion();
    const bool desktop = DesktopGl();
    if ((desktop && version < 33) || (!desktop && version < 30) || desktop == gles) {
        SDL_SetError("got %s %d.%d", desktop ? "OpenGL" : "OpenGL ES", version / 10, version % 10);
        Close();
        return false;
    }
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(gles ? "OpenGL ES " : "OpenGL ") + std::to_string(version / 10) + "." +
                   std::to_string(version % 10) + (gles ? "" : " core") + " on " +
                   (renderer ? renderer : "?") + " (" +
                   (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ")";
    return true;
}

// The game's icon on the window (the window manager's _NET_WM_ICON on X11): the task bar and the
// window switcher show it. 64 pixels square, which SDL hands on to the window manager as it is.
void GlContext::SetWindowIcon() {
    ImageData icon = DrawGameIcon(64);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void GlContext::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void GlContext::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void GlContext::Swap() {
    SDL_GL_SwapWindow(window_);
}

const char* GlContext::ShaderPrefix() const {
    return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

glm::ivec2 GlContext::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlContext::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace engine::gl
