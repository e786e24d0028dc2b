#pragma once
// How a run of the engine is set up: by the app from its command line, by tests directly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct RuntimeOptions {
    std::string assetRoot;  // the assets folder
    std::string dataDir;    // stored settings and analytics; empty: in memory only
    uint64_t seed = 1;      // the engine's random source
    bool headless = false;  // no window: offscreen drawing and a fixed frame time
    bool noRender = false;  // no drawing at all (implies headless)
    // Seconds per frame. 0: the real time between frames in a window, 1/60 headless.
    float fixedFrameTime = 0;
    // A window's frame rate cap: below 0 the display's refresh rate (60 when unknown); 0 no cap.
    int framesPerSecond = -1;
    int width = 540;  // window (or offscreen picture) size, pixels
    int height = 960;
    std::string title = "Crowdburst";
    int msaa = 4;  // multisampling of the drawn picture (1: off; much faster on a software renderer)
    // Headless: draw only the frames that are saved (--screenshot, --screenshot-every), not every frame.
    bool drawOnlyForCaptures = false;
    std::string inputScript;     // a scripted input file played from the first frame; empty: none
    std::string recordFile;      // writes the run's input as a script to this file; empty: none
    std::string screenshotFile;  // the last frame is saved here at the end of the run; empty: none
    float screenshotEvery = 0;   // seconds between pictures saved into screenshotDir; 0: off
    std::string screenshotDir;
    bool hapticDevice = true;  // look for a rumble device (never in headless runs)
    // Open a sound device: in a window; headless only when SDL_AUDIODRIVER names a driver. false: --mute.
    bool audioDevice = true;
    // Put the heap on huge pages at start (engine/platform/HeapPages.h): a big crowd's frame runs much
    // faster. Off only to time the difference.
    bool hugePageHeap = true;
    // The scene file of each build index.
    std::vector<std::string> scenes = {"scenes/boot.json", "scenes/game.json"};

    bool drawing() const { return !noRender; }
    bool windowed() const { return !headless && !noRender; }
    float frameTime() const { return fixedFrameTime > 0 ? fixedFrameTime : 1.0f / 60.0f; }
};

// When the main loop stops (whichever comes first; a quit request from the game or the window always).
struct RunLimits {
    long frames = 0;             // after this many frames; 0: no limit
    std::function<bool()> stop;  // checked after every frame

    static RunLimits Frames(long count) {
        RunLimits limits;
        limits.frames = count;
        return limits;
    }
};

}  // namespace engine
