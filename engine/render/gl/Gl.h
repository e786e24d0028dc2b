#pragma once
// The OpenGL functions the renderer calls. On the desktop libepoxy loads them (desktop GL or
// OpenGL ES, whichever context SDL made); in a browser they are WebGL 2 under their OpenGL ES 3.0
// names. This is the only place that knows which.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// A browser has WebGL 2, which is OpenGL ES 3.0, and nothing else.
inline bool DesktopGlPossible() {
    return false;
}
inline int ContextVersion() {
    return 30;
}
inline bool DesktopGl() {
    return false;
}
#else
// Whether a desktop GL context is worth asking for before OpenGL ES.
inline bool DesktopGlPossible() {
    return true;
}
// The version of the current context as major * 10 + minor (33 for 3.3).
inline int ContextVersion() {
    return epoxy_gl_version();
}
inline bool DesktopGl() {
    return epoxy_is_desktop_gl();
}
#endif

}  // namespace engine::gl
