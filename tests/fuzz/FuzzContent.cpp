// Fuzz target: one content file, read the way the game and the checker read it. The bytes are parsed
// as JSON, built as a template (every reference resolved, no step run) and held to the level rules,
// then built again as a scene file and held to the game scene's rules. Then they go the way of a level
// file changed on disk under --watch: read back from a file, put in place of the first shipped level and
// checked as the watcher checks a change, the level's own content put back after. Every problem must
// come back as an error line; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "tools/ContentRules.h"

namespace {

// One engine for the whole run over the shipped assets (templates named by a fuzzed file load from
// there), built at the first input: starting an engine per input would leave little time for fuzzing.
engine::Runtime& TheRuntime() {
    static std::unique_ptr<engine::Runtime> runtime = [] {
        engine::Log::SetStderr(false);
        engine::RuntimeOptions options;
        options.assetRoot = CROWDBURST_SOURCE_ASSETS;
        options.headless = options.noRender = true;
        options.hapticDevice = false;
        std::string error;
        auto made = engine::Runtime::Create(options, game::RegisterGameComponents, &error);
        if (!made) __builtin_trap();
        return made;
    }();
    return *runtime;
}

// A file for the bytes, as an editor would leave them on disk.
const std::string& ChangedFile() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "crowdburst-fuzz-XXXXXX").string();
        if (!::mkdtemp(dir.data())) __builtin_trap();
        return dir + "/level_01.json";
    }();
    return path;
}

// The watcher's reload of a changed level file: read, tried in the level's place, put back.
void ReloadAsTheWatcherDoes(engine::Content& content, engine::Scene& scene, const std::string& text,
                            engine::ContentErrors& errors) {
    std::ofstream(ChangedFile(), std::ios::binary | std::ios::trunc) << text;
    const std::string asset = "levels/level_01.json";
    auto fresh = engine::ReadContentJson(ChangedFile(), asset, errors);
    engine::ContentErrors ignored;
    engine::Template* level = content.assets().Load<engine::Template>(asset, ignored);
    if (!fresh || !level) return;
    nlohmann::json old = level->root();
    level->Replace(std::move(*fresh));
    content.Check(scene, *level, errors);
    level->Replace(std::move(old));
    scene.RemoveDestroyed();
}

void Discard(engine::Scene& scene, engine::SceneObject* root) {
    if (root) engine::Destroy(root);
    scene.RemoveDestroyed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Runtime& runtime = TheRuntime();
    engine::Content& content = runtime.content();
    engine::Scene& scene = runtime.engine().scene();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = "levels/fuzz.json";

    engine::ContentErrors errors;
    auto json = engine::ParseContentJson(text, file, errors);
    if (json) {
        const engine::Template tmpl(file, *json);
        engine::SceneObject* root = content.BuildSuspended(scene, tmpl, nullptr, errors);
        if (root && errors.empty()) tools::CheckLevel(*root, file, tmpl.root(), errors);
        Discard(scene, root);

        // The same text as a scene file: registered under a scene's name, built root by root.
        const std::string sceneFile = "scenes/fuzz.json";
        content.assets().Register(sceneFile, std::make_unique<engine::Template>(sceneFile, *json));
        auto roots = content.BuildSceneSuspended(scene, sceneFile, errors);
        tools::CheckGameScene(roots, sceneFile, content.registry(), errors);
        tools::CheckLevelList(*json, sceneFile, errors);
        for (engine::SceneObject* r : roots) engine::Destroy(r);
        scene.RemoveDestroyed();
    }
    ReloadAsTheWatcherDoes(content, scene, text, errors);
    for (const auto& e : errors.all())
        if (e.ToString().empty()) __builtin_trap();
    return 0;
}
