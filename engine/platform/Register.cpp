#include "engine/platform/Register.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceModel.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SocialSdk.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserHaptics.h"
#include "engine/platform/web/BrowserStorage.h"
#endif

namespace engine {
namespace {

// The device's own haptics: the page's vibrate call in a browser, an SDL rumble device elsewhere.
std::unique_ptr<HapticsBackend> OpenDeviceHaptics() {
#ifdef __EMSCRIPTEN__
    return BrowserHaptics::Open();
#else
    return SdlHaptics::Open();
#endif
}

// Where the stored settings last: the file alone on the desktop; in a browser, copied to IndexedDB.
void KeepSettings(StoredSettings& settings) {
#ifdef __EMSCRIPTEN__
    KeepInBrowserStorage(settings);
#else
    (void)settings;
#endif
}

}  // namespace

void InstallPlatform(Engine& engine, const PlatformOptions& options) {
    engine.AddService(std::make_unique<DeviceModel>(options.deviceModel));
    Screen::Of(engine);  // up front, so nothing adds it in the middle of a frame

    KeepSettings(engine.settings());

    std::unique_ptr<HapticsBackend> backend;
    if (options.hapticDevice) backend = OpenDeviceHaptics();
    if (backend) {
        Log::Debug("platform", std::string("platform: haptics: ") + backend->name());
    } else {
        backend = std::make_unique<NullHaptics>();
        Log::Debug("platform", options.hapticDevice ? "platform: haptics: null (no rumble device)"
                                                    : "platform: haptics: null");
    }
    engine.AddService(std::make_unique<Haptics>(std::move(backend)));

    const std::string dataDir = options.dataDir.empty() ? engine.settings().dataDir() : options.dataDir;
    engine.AddService(std::make_unique<Analytics>(dataDir));
    engine.AddService(std::make_unique<SocialSdk>());
}

}  // namespace engine
