#pragma once
// The platform services: haptics, analytics, the social-network SDK, the device model and the screen size.
#include <string>

namespace engine {

class Engine;

struct PlatformOptions {
    // Where the analytics events go; empty: the stored settings' folder (memory only if that is empty).
    std::string dataDir;
    // Look for an SDL haptic device; false (tests, headless runs) always uses the null back end.
    bool hapticDevice = true;
    // The device model to report; empty: "PC".
    std::string deviceModel;
};

// Adds DeviceModel, Screen (if missing), Haptics, Analytics and SocialSdk to the engine and logs the haptics
// back end
// ("platform: haptics: sdl" or "platform: haptics: null (no rumble device)").
void InstallPlatform(Engine& engine, const PlatformOptions& options = {});

}  // namespace engine
