#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/StoredSettings.h"

namespace {

// Module.saveStorage is defined by web/storage.js: one copy to IndexedDB at a time, and one more after
// it when a write came in meanwhile.
// clang-format off
EM_JS(void, crowdburst_save_storage, (), {
    if (Module.saveStorage) Module.saveStorage();
});
// clang-format on

}  // namespace

namespace engine {

void KeepInBrowserStorage(StoredSettings& settings) {
    settings.OnWritten([] { crowdburst_save_storage(); });
}

}  // namespace engine
