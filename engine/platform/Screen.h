#pragma once
// The size of the screen (the window's drawing surface) in pixels. The render service sets it from
// the window every frame; headless runs and tests set it themselves. Without the service (or before
// anything set it) the default portrait window size, 540 x 960, is reported.
#include "engine/core/Service.h"

namespace engine {

class Engine;

class Screen : public Service {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    // Sets the size on the running engine's screen service, adding the service when it is missing.
    // Sizes below 1 are raised to 1, so ratios of the two never divide by zero.
    static void SetSize(int width, int height);

    // The screen service of `engine`, added on first use.
    static Screen& Of(Engine& engine);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    void Set(int width, int height);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace engine
