/*
 * Applies the log options and writes the line that opens a run. SetUpLog comes first, before
 * anything is logged; WriteStartLine has to wait for the runtime, since it names the render
 * device.
 */
#include "app/LogSetup.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"

namespace app {

bool SetUpLog(const CommandLine& cl) {
    engine::Log::SetLevel(cl.logLevel);
    engine::Log::SetChannels(cl.logChannels);
    // An empty name means no file was asked for, which is no failure.
    if (!cl.logFile.empty() && !engine::Log::SetFile(cl.logFile)) {
        std::fprintf(stderr, "crowdburst: cannot write the log file '%s'\n", cl.logFile.c_str());
        return false;
    }
    return true;
}

void WriteStartLine(const CommandLine& cl, engine::Runtime& runtime) {
    const std::string data = cl.runtime.dataDir.empty() ? "none (settings in memory)" : cl.runtime.dataDir;
    engine::RenderService* render = runtime.render();
    // Either pointer may be null, and the line then says "none".
    const std::string renderer = render && render->device() ? render->device()->Describe() : "none";
    engine::Log::Info("app", std::string("crowdburst ") + kVersion + ": data folder " + data + ", renderer " +
                                 renderer + ", assets " + cl.runtime.assetRoot);
}

}  // namespace app
