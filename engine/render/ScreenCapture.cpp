/*
 * Forwards a screenshot request to the installed RenderService, or logs a warning and drops the
 * request when there is none.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/RenderService.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (RenderService* render = RenderService::Get()) {
        render->RequestCapture(path);
        return;
    }
    Log::Warning("render", "render: no screenshot " + path + ": no render service is installed");
}

}  // namespace engine
