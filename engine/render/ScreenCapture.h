#pragma once
// Screen capture to a PNG file: the frame drawn in the current frame is saved at its end (after
// the render phase), to `path`, creating missing parent folders. Logs "render: screenshot <path>",
// or a "render: ..." line saying why nothing was saved (no renderer in --no-render runs, a folder
// that cannot be written).
#include <string>

namespace engine {

class ScreenCapture {
public:
    static void CaptureScreenshot(const std::string& path);
};

}  // namespace engine
