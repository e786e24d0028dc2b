// crowdburst: the game in a window, or headless for tests, the built-in player and screenshots.
#include <SDL.h>

#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/ContentRefusal.h"
#include "app/DataFolderLock.h"
#include "app/LogSetup.h"
#include "app/RunOutput.h"
#include "app/Signals.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/runtime/Runtime.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/PageRefusal.h"
#endif
#include "game/GameComponents.h"
#include "game/core/LevelManager.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

constexpr int kBootScene = 0;
// A headless run asked for N levels but no frame count still ends: five minutes of game time a level.
constexpr long kFramesPerLevelCap = 5 * 60 * 60;

// A failure to write what the run keeps (the settings, the log file) was said once when it happened;
// a headless run, which nobody watches, also ends with a failure for it.
bool WritesFailed(engine::Runtime& runtime) {
    engine::StoredSettings& settings = runtime.engine().settings();
    settings.Flush();
    return settings.anyWriteFailed() || !engine::Log::FileFailure().empty();
}

int Run(const app::CommandLine& cl) {
    if (cl.checkContent) return tools::RunContentCheck(cl.runtime.assetRoot, false);
    if (!app::SetUpLog(cl)) return 2;

    app::DataFolderLock lock;
    if (std::string error; !cl.runtime.dataDir.empty() && !lock.Take(cl.runtime.dataDir, error)) {
        std::fprintf(stderr, "crowdburst: %s\n", error.c_str());
        if (!cl.runtime.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crowdburst", ("Crowdburst: " + error).c_str(),
                                     nullptr);
        return 2;
    }
    if (cl.runtime.dataDir.empty())
        engine::Log::Warning("runtime",
                             "runtime: no home folder; the stored settings live in memory for this run");

    if (const std::string problem = app::ReportDestinationProblem(cl.reportFile); !problem.empty()) {
        std::fprintf(stderr, "crowdburst: %s\n", problem.c_str());
        return 2;
    }

    std::string error;
    auto runtime = engine::Runtime::Create(cl.runtime, game::RegisterGameComponents, &error);
    if (!runtime) {
        std::fprintf(stderr, "crowdburst: %s\n", error.c_str());
        return 2;
    }
    // Nothing ends a headless run by itself: refuse one that would never stop.
    if (cl.runtime.headless && cl.frames == 0 && cl.levels == 0) {
        std::fputs("crowdburst: a headless run needs an end: give --frames N or --levels N (see --help)\n",
                   stderr);
        return 2;
    }
    app::WriteStartLine(cl, *runtime);
    auto& requests = runtime->hooks().requests();
    requests.autoplay = cl.autoplay;
    requests.autoplayStyle = cl.autoplayStyle;
    requests.finish = cl.finish;
    requests.dev = cl.dev;
    requests.watch = cl.watch;
    if (cl.startLevel) runtime->engine().settings().SetInt(game::LevelManager::levelString, *cl.startLevel);
    if (int refused = app::CheckContentAtStart(*runtime)) return refused;

    if (!runtime->LoadScene(kBootScene)) {
        std::fprintf(stderr, "crowdburst: the boot scene could not be loaded (see the log above)\n");
        return 1;
    }

    app::StartUpDone();
    engine::RunLimits limits;
    limits.frames = cl.frames;
    engine::GameHooks& hooks = runtime->hooks();
    limits.stop = [&hooks, levels = cl.levels] {
        return app::StopSignal() != 0 || (levels > 0 && hooks.LevelsPlayed() >= levels);
    };
    if (cl.levels > 0 && cl.frames == 0 && cl.runtime.headless)
        limits.frames = kFramesPerLevelCap * cl.levels;
    const auto stop = runtime->Run(limits);
    if (stop == engine::Runtime::StopReason::ContentFailed) return app::ReportContentFailure(*runtime);

    int exitCode = 0;
    if (const int signal = app::StopSignal()) {
        exitCode = 128 + signal;
    } else if (cl.levels > 0 && stop != engine::Runtime::StopReason::Condition &&
               stop != engine::Runtime::StopReason::Quit) {
        const int played = hooks.LevelsPlayed();
        engine::Log::Error("runtime", "runtime: stopped after " + std::to_string(runtime->framesRun()) +
                                          " frames with " +
                                          (played < 0 ? std::string("no level count from the game")
                                                      : std::to_string(played) + " of " +
                                                            std::to_string(cl.levels) + " levels played"));
        exitCode = 1;
    }
    if (!cl.runtime.screenshotFile.empty() && !runtime->SaveLastFrame(cl.runtime.screenshotFile) && !exitCode)
        exitCode = 1;
    if (std::string problem = runtime->input().StopRecording(); !problem.empty()) {
        std::fprintf(stderr, "crowdburst: %s; the recording is incomplete\n", problem.c_str());
        if (!exitCode) exitCode = 1;
    }
    const engine::Json report = runtime->Report();
    if (cl.report && !app::WriteReport(report, cl.reportFile) && !exitCode) exitCode = 1;
    if (cl.summary) std::cout << app::Summary(report, cl.runtime.screenshotFile) << std::endl;
    if (WritesFailed(*runtime) && cl.runtime.headless && !exitCode) exitCode = 1;
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that a stop signal at any moment of the start-up ends the run with its code; and
    // before the window library starts, which then leaves SIGINT and SIGTERM to us.
    app::CatchStopSignals();
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.commandLine) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
#ifdef __EMSCRIPTEN__
        if (parsed.exitCode != 0) engine::TellPageRefused(parsed.message);
#endif
        return parsed.exitCode;
    }
    const int code = Run(*parsed.commandLine);
#ifdef __EMSCRIPTEN__
    // In a browser the game's loop outlives main: returning here means the run was refused.
    if (code != 0) engine::TellPageRefused("");
#endif
    engine::Log::SetFile("");
    return code;
}
