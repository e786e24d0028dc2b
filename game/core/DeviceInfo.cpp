/*
 * Sorts a screen into a device kind by its height-to-width ratio; CurrentDevice feeds it the live
 * screen size.
 */
#include "game/core/DeviceInfo.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace game {

DeviceInfo::DeviceType DeviceInfo::Classify(int width, int height) {
    if (width <= 0 || height <= 0) return DeviceType::Normal;  // no screen (yet): nothing to classify
    // For 1125 x 2436 this gives about 2.165, inside 2.1 to 2.2, so iPhoneX; integer division
    // would give 2.
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r > 1.3f && r < 1.4f) return DeviceType::iPad;
    if (r > 1.7f && r < 1.8f) return DeviceType::Normal;
    if (r > 1.8f && r < 2.1f) return DeviceType::AndroidNarrow;
    if (r > 2.1f && r < 2.2f) return DeviceType::iPhoneX;
    if (r > 2.2f) return DeviceType::SuperNarrow;
    return DeviceType::Normal;
}

DeviceInfo::DeviceType DeviceInfo::CurrentDevice() {
    return Classify(engine::Screen::width(), engine::Screen::height());
}

bool DeviceInfo::IsEditor() {
    return engine::Application::isEditor();
}

}  // namespace game
