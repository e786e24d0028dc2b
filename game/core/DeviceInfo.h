#pragma once
// The device kind of the screen's aspect ratio, and whether the game runs inside the engine's editor.
// Nothing in the game reads it; it is there for store pictures and layout experiments.
namespace game {

class DeviceInfo {
public:
    enum class DeviceType : int { iPad = 0, Normal = 1, AndroidNarrow = 2, iPhoneX = 3, SuperNarrow = 4 };

    // The kind of the current screen.
    static DeviceType CurrentDevice();
    // The kind of a screen of `width` x `height` pixels: r = height / width as a float division, tested
    // against single-precision bounds with strict comparisons; a ratio on a bound, below 1.3 (landscape
    // included) or between the bands is Normal.
    static DeviceType Classify(int width, int height);
    // True when the platform is the engine's editor on Windows, macOS or Linux.
    static bool IsEditor();
};

}  // namespace game
