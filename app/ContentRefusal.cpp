/*
 * Reports unusable content and supplies the exit code that ends the program. The two public
 * functions gather problems from different sources, the check at start and the failures collected
 * during play, and both hand them to Refuse. Refuse prints everything to stderr, then tries a
 * system message box in a windowed run, and builds a small scene in the game's own window only if
 * that box cannot be shown.
 */
#include "app/ContentRefusal.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/contentcheck/ContentCheck.h"

namespace app {
namespace {

// `text` broken into lines of at most `width` characters at spaces and slashes (a path is one long word).
std::string Wrapped(const std::string& text, size_t width) {
    std::string out, line;
    for (size_t i = 0; i < text.size(); ++i) {
        line += text[i];
        // A newline already in the text ends the line and starts the count afresh, so the blank
        // line between problem and summary survives the wrapping.
        if (text[i] == '\n') {
            out += line;
            line.clear();
            continue;
        }
        const bool breakable = text[i] == ' ' || text[i] == '/';
        if (line.size() >= width && breakable) {
            out += line + "\n";
            line.clear();
        }
    }
    return out + line;
}

// The problem in the game's own window, white on dark, until the player closes it or presses Escape.
void ShowInTheWindow(engine::Runtime& runtime, const std::string& text) {
    // The message is made of ordinary scene objects, added to whatever the scene holds, so it
    // needs a runtime that can still run frames.
    engine::Scene& scene = runtime.engine().scene();
    scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    engine::SceneObject* root = scene.CreateObject("ContentProblem", nullptr, true);
    root->AddComponent<engine::Canvas>();
    auto fill = [&](const char* name) {
        engine::SceneObject* o = scene.CreateObject(name, &root->transform(), true);
        auto& rect = static_cast<engine::RectTransform&>(o->transform());
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {-80, -80};  // a margin all round
        return o;
    };
    fill("Backdrop")->AddComponent<engine::Image>()->color = {0.12f, 0.12f, 0.16f, 1};
    engine::Text* label = fill("Problem")->AddComponent<engine::Text>();
    label->text = Wrapped(text, 44) + "\n\nClose the window or press Escape.";
    label->fontSize = 38;
    label->alignment = engine::TextAnchor::MiddleCenter;
    runtime.Run({});
    // main returns as soon as content is refused and does not reach its own screenshot step, so a
    // requested last frame has to be saved here.
    if (!runtime.options().screenshotFile.empty()) runtime.SaveLastFrame(runtime.options().screenshotFile);
}

int Refuse(engine::Runtime& runtime, const std::vector<std::string>& problems, const std::string& summary) {
    for (const auto& line : problems) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "crowdburst: %s\n", summary.c_str());
    // A window would otherwise stay blank, or close without a word: say why on screen, in the system's
    // message box where there is one, else in the window itself.
    if (runtime.options().windowed() && !problems.empty()) {
        // Without a renderer or device the window is null, which SDL accepts as a message box
        // without a parent.
        SDL_Window* window =
            runtime.render() && runtime.render()->device() ? runtime.render()->device()->Window() : nullptr;
        const std::string text = problems.front() + "\n\n" + summary;
        // SDL returns 0 once the box has been shown and closed, and a negative number when it
        // could not show one; only then is the scene in the window built.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crowdburst cannot play this content",
                                     text.c_str(), window) != 0)
            ShowInTheWindow(runtime, text);
    }
    return kContentExitCode;
}

std::string Count(size_t n) {
    return std::to_string(n) + (n == 1 ? " problem" : " problems");
}

}  // namespace

// Uses the runtime's own content and scene, so main calls it before loading the boot scene. Any
// result other than 0 ends the run.
int CheckContentAtStart(engine::Runtime& runtime) {
    const tools::ContentReport report =
        tools::CheckAllContent(runtime.content(), runtime.engine().scene(), runtime.options().assetRoot);
    if (report.problems.empty()) return 0;
    return Refuse(runtime, report.problems,
                  "the content in " + runtime.options().assetRoot + " has " + Count(report.problems.size()) +
                      (report.problems.size() == 1 ? "; fix it" : "; fix them") +
                      " and start again (crowdburst --check-content lists them)");
}

// main calls this when Run stops with ContentFailed. Should the failure list be empty, the summary
// still goes to stderr and the code is still 2, but nothing is shown on screen.
int ReportContentFailure(engine::Runtime& runtime) {
    std::vector<std::string> problems;
    for (const auto& e : runtime.content().failures().all()) problems.push_back(e.ToString());
    return Refuse(
        runtime, problems,
        "content failed to load during play (" + Count(problems.size()) + "); fix it and start again");
}

}  // namespace app
