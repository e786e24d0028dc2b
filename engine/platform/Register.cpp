#include "engine/platform/Register.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceModel.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SocialSdk.h"

namespace engine {

void InstallPlatform(Engine& engine, const PlatformOptions& options) {
    engine.AddService(std::make_unique<DeviceModel>(options.deviceModel));
    Screen::Of(engine);  // up front, so nothing adds it in the middle of a frame

    std::unique_ptr<HapticsBackend> backend;
    if (options.hapticDevice) backend = SdlHaptics::Open();
    if (backend) {
        Log::Debug("platform", "platform: haptics: sdl");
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
