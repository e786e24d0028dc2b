/*
 * Carries a message from C++ into the page's JavaScript, silently dropped when Module.onRefused is
 * unset.
 */
#include "engine/platform/web/PageRefusal.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, crowdburst_refused, (const char* text), {
    if (Module.onRefused) Module.onRefused(UTF8ToString(text));
});
// clang-format on

}  // namespace

namespace engine {

void TellPageRefused(const std::string& message) {
    // The pointer need only last this call: UTF8ToString copies the text.
    crowdburst_refused(message.c_str());
}

}  // namespace engine
