/*
 * Gathers every scene, template and level below an assets folder, builds each one without running
 * it, and turns whatever goes wrong into a list of distinct text lines. Scenes go first, because
 * the game scene's level list decides which other files count as levels; the HUD is then measured
 * once, and templates and levels follow in one merged list. All checks append to one shared error
 * collection, and its growth tells whether a file may go on to the next, deeper rules. The
 * command-line entry wraps this in a headless runtime, adds content lines from the engine's log,
 * prints the result and turns it into an exit code.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "tools/ContentRules.h"
#include "tools/contentcheck/CourseRules.h"
#include "tools/contentcheck/HandOverRules.h"
#include "tools/contentcheck/LayoutRules.h"
#include "tools/contentcheck/ViewRules.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

// Asset paths of every .json file below `folder` of the assets, sorted.
std::vector<std::string> JsonFiles(const std::string& assets, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path base = fs::path(assets) / folder;
    if (!fs::is_directory(base, ec)) return files;
    // The error-code overloads end the walk on a failure instead of throwing, and the files found
    // up to then are kept.
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), assets).generic_string());
    // Directory order is unspecified, so sorting keeps the order of checks and of reported
    // problems the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

void Discard(engine::Scene& scene, const std::vector<engine::SceneObject*>& roots) {
    for (engine::SceneObject* root : roots) engine::Destroy(root);
    scene.RemoveDestroyed();
}

// Compares the whole text, so the same message at two different pointers stays as two lines.
void AddOnce(std::vector<std::string>& lines, const std::string& line) {
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace

ContentReport CheckAllContent(engine::Content& content, engine::Scene& scene, const std::string& assets) {
    engine::ContentErrors errors;
    ContentReport report;

    // Every file under levels/ is a level, and so is every template the game scene's LevelManager plays.
    std::vector<std::string> levels = JsonFiles(assets, "levels");
    for (const std::string& path : JsonFiles(assets, "scenes")) {
        ++report.files;
        auto roots = content.BuildSceneSuspended(scene, path, errors);
        if (path == "scenes/game.json")
            if (const auto* file = content.assets().Load<engine::Template>(path, errors)) {
                for (const std::string& level : tools::CheckLevelList(file->root(), path, errors))
                    if (std::find(levels.begin(), levels.end(), level) == levels.end())
                        levels.push_back(level);
                // Needs the built objects, so it has to run before the scene is discarded below.
                tools::CheckGameScene(roots, path, content.registry(), errors);
            }
        Discard(scene, roots);
    }
    // The HUD on each screen the layout rule is reckoned on.
    const std::vector<tools::HudScreen> hud = tools::MeasureHud(content, scene);
    std::vector<std::string> templates = JsonFiles(assets, "templates");
    // A level that lies under templates/ is already in the list; adding it again would build it
    // twice and count it twice in the report.
    for (const std::string& level : levels)
        if (std::find(templates.begin(), templates.end(), level) == templates.end())
            templates.push_back(level);
    for (const std::string& path : templates) {
        ++report.files;
        const auto* tmpl = content.assets().Load<engine::Template>(path, errors);
        if (!tmpl) continue;
        // Errors pile up across files, so only growth since this mark belongs to this file. With 3
        // errors before and 4 after the build, the level rules are skipped; the course, hand-over,
        // view and layout rules likewise wait until the basic level rules add nothing.
        const size_t before = errors.size();
        engine::SceneObject* root = content.BuildSuspended(scene, *tmpl, nullptr, errors);
        const bool isLevel = std::find(levels.begin(), levels.end(), path) != levels.end();
        if (root && isLevel && errors.size() == before) {
            tools::CheckLevel(*root, path, tmpl->root(), errors);
            if (errors.size() == before) {
                tools::CheckCourse(*root, path, tmpl->root(), errors);
                tools::CheckHandOver(*root, path, tmpl->root(), errors);
                tools::CheckViews(*root, path, tmpl->root(), errors);
                tools::CheckLayout(*root, path, tmpl->root(), hud, errors);
            }
        }
        // A failed build gives a null root, which becomes an empty list here rather than a null
        // entry to destroy.
        Discard(scene, root ? std::vector<engine::SceneObject*>{root} : std::vector<engine::SceneObject*>{});
    }

    // A broken template shows up in every file that uses it: each line once, in the order found.
    for (const auto& e : errors.all()) AddOnce(report.problems, e.ToString());
    return report;
}

int RunContentCheck(const std::string& assets, bool quiet) {
    // Engine lines about content (a type registered twice, ...) are problems too; the rest is noise here.
    std::vector<std::string> logged;
    engine::Log::SetStderr(false);
    // Listening starts before the runtime is created, so lines logged while components are
    // registered are caught too.
    engine::Log::AddListener([&logged](const std::string& line) {
        if (line.rfind("content: ", 0) == 0) logged.push_back(line);
    });

    engine::RuntimeOptions options;
    options.assetRoot = assets;
    options.headless = options.noRender = true;
    options.hapticDevice = false;
    std::string error;
    auto runtime = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
    if (!runtime) {
        std::fprintf(stderr, "check_content: %s\n", error.c_str());
        return 2;
    }
    ContentReport report = CheckAllContent(runtime->content(), runtime->engine().scene(), assets);
    // Merged after the check, so logged lines come last and those already reported word for word
    // are dropped.
    for (const auto& line : logged) AddOnce(report.problems, line);
    for (const auto& line : report.problems) std::printf("%s\n", line.c_str());
    const size_t problems = report.problems.size();
    const int files = report.files;
    if (!quiet)
        std::printf("check_content: %d file%s, %zu problem%s\n", files, files == 1 ? "" : "s", problems,
                    problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

}  // namespace tools
