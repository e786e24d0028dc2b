#include "app/ContentRefusal.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/RenderService.h"
#include "tools/contentcheck/ContentCheck.h"

namespace app {
namespace {

int Refuse(engine::Runtime& runtime, const std::vector<std::string>& problems, const std::string& summary) {
    for (const auto& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "crowdburst: %s\n", summary.c_str());
    // A window would otherwise stay blank, or close without a word: say why on screen.
    if (runtime.options().windowed() && !problems.empty()) {
        SDL_Window* window =
            runtime.render() && runtime.render()->device() ? runtime.render()->device()->Window() : nullptr;
        const std::string text = problems.front() + "\n\n" + summary;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crowdburst cannot play this content", text.c_str(),
                                 window);
    }
    return kContentExitCode;
}

std::string Count(size_t n) {
    return std::to_string(n) + (n == 1 ? " problem" : " problems");
}

}  // namespace

int CheckContentAtStart(engine::Runtime& runtime) {
    const tools::ContentReport report =
        tools::CheckAllContent(runtime.content(), runtime.engine().scene(), runtime.options().assetRoot);
    if (report.problems.empty()) return 0;
    return Refuse(runtime, report.problems,
                  "the content in " + runtime.options().assetRoot + " has " + Count(report.problems.size()) +
                      (report.problems.size() == 1 ? "; fix it" : "; fix them") +
                      " and start again (crowdburst --check-content lists them)");
}

int ReportContentFailure(engine::Runtime& runtime) {
    std::vector<std::string> problems;
    for (const auto& e : runtime.content().failures().all()) problems.push_back(e.ToString());
    return Refuse(
        runtime, problems,
        "content failed to load during play (" + Count(problems.size()) + "); fix it and start again");
}

}  // namespace app
