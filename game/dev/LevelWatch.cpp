/*
 * Polls the files behind the current level once a frame and swaps changed content into the loaded
 * templates. Update first makes the watch list follow the level in play, then passes the result of
 * the disk check through a settling delay before Reload runs. Reload reads the whole list,
 * replaces the templates in place, has the level checked, and then either restarts it or puts the
 * old content back and shows the errors. The order of files_ matters there, since the new and old
 * contents are paired with it by index.
 */
#include "game/dev/LevelWatch.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/JsonText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameHooks.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"

namespace game {
namespace {

// Every template `node` names: nested instances ("template") and template fields of components alike
// are asset paths ending in ".json".
void CollectTemplatePaths(const nlohmann::json& node, std::vector<std::string>& paths) {
    // Goes through arrays and object values at any depth; object keys are not looked at. The size
    // test leaves out a bare ".json". Repeated paths are kept here, as Watch drops them.
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text.size() > 5 && text.compare(text.size() - 5, 5, ".json") == 0) paths.push_back(text);
    } else if (node.is_structured()) {
        for (const auto& child : node) CollectTemplatePaths(child, paths);
    }
}

// The panel's text does not wrap by itself: break each line before `width` characters, after a space
// or a '/' where there is one.
std::string Wrapped(const std::string& line, size_t width) {
    std::string out;
    size_t start = 0;
    // The separator stays at the end of its line, so the search begins at the last character that
    // fits. With width 10, "level: ab/cdef" finds the '/' at index 9 and breaks into "level: ab/"
    // and "cdef". When no separator lies beyond `start`, the line is cut hard at `width`; either
    // way `start` moves forward, so the loop ends.
    while (line.size() - start > width) {
        size_t cut = line.find_last_of(" /", start + width - 1);
        cut = cut == std::string::npos || cut <= start ? start + width : cut + 1;
        out += line.substr(start, cut - start) + "\n";
        start = cut;
    }
    return out + line.substr(start) + "\n";
}

constexpr size_t kPanelLineWidth = 46;

}  // namespace

void LevelWatch::DeclareFields(engine::FieldList<LevelWatch>& f) {
    f.Field("errorPanel", &LevelWatch::errorPanel);
}

void LevelWatch::Create() {
    // Without a hooks object there is no request to read, which counts as not watching.
    const engine::GameHooks* hooks = engine::GameHooks::Find();
    if (!hooks || !hooks->requests().watch) SetEnabled(false);
}

void LevelWatch::Update() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const engine::Template* current = levels->CurrentTemplate();
    // The level is compared by pointer and the list rebuilt before the disk check, so a level
    // change is not taken for a file change. FilesChanged must run on each frame with a level, as
    // ChangeSettled counts the quiet ones.
    if (current != level_) Watch(current);
    if (level_ && ChangeSettled(FilesChanged())) Reload();
}

void LevelWatch::Watch(const engine::Template* level) {
    level_ = level;
    files_.clear();
    if (!level) return;
    engine::AssetDatabase& db = engine::Content::Get().assets();
    // A work list instead of recursion: each loaded template adds the paths it names. The check
    // against files_ keeps a template used twice to one entry and ends the loop when templates
    // name each other in a circle.
    std::vector<std::string> pending = {level->file()};
    while (!pending.empty()) {
        const std::string path = pending.back();
        pending.pop_back();
        bool seen = false;
        for (const WatchedFile& f : files_) seen |= f.asset->file() == path;
        if (seen) continue;
        engine::ContentErrors ignored;  // a path that is not a template is not watched
        engine::Template* asset = db.Load<engine::Template>(path, ignored);
        if (!asset) continue;
        WatchedFile file{asset, db.Resolve(path), {}, 0};
        // The error_code overloads report a missing file through `ec` instead of throwing.
        std::error_code ec;
        file.time = std::filesystem::last_write_time(file.path, ec);
        file.size = std::filesystem::file_size(file.path, ec);
        files_.push_back(file);
        // The paths come from the loaded content, not from the disk, so a template newly named in
        // an edited file joins the list only after a reload.
        CollectTemplatePaths(asset->root(), pending);
    }
    engine::Log::Debug("level",
                       "level: watching " + std::to_string(files_.size()) + " files of " + level->file());
}

bool LevelWatch::FilesChanged() {
    bool changed = false;
    // No early exit: each file's new time and size must be stored in the same look, or a second
    // changed file would be found a frame later and restart the settling. A file that vanishes
    // counts as changed, and so does its return.
    for (WatchedFile& f : files_) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(f.path, ec);
        const auto size = ec ? 0 : std::filesystem::file_size(f.path, ec);
        if (time != f.time || size != f.size) changed = true;
        f.time = time;
        f.size = size;
    }
    return changed;
}

bool LevelWatch::ChangeSettled(bool changedNow) {
    // A tenth of a second in a window; looked at once a frame.
    constexpr int kSettleFrames = 6;
    // A change seen in frame 100 followed by quiet frames gives true in frame 106, when the count
    // reaches 6. Any further change before that sets the count back to 0. The pending flag is
    // cleared on success, so one change leads to one reload.
    if (changedNow) {
        quietFrames_ = 0;
        changePending_ = true;
        return false;
    }
    if (!changePending_ || ++quietFrames_ < kSettleFrames) return false;
    changePending_ = false;
    return true;
}

void LevelWatch::Reload() {
    engine::ContentErrors errors;
    std::vector<nlohmann::json> fresh;
    // A file that yields no JSON adds nothing to `fresh`, which would shift the later entries. The
    // swap below pairs fresh[i] with files_[i], so it relies on a failed read leaving an entry in
    // `errors`.
    for (const WatchedFile& f : files_)
        if (auto json = engine::ReadContentJson(f.path, f.asset->file(), errors))
            fresh.push_back(std::move(*json));
    if (errors.empty()) {
        // Try the new content where the game will read it; put the old back when it does not build.
        std::vector<nlohmann::json> old;
        // All files are swapped before the check, because an edit may span several templates that
        // only fit together in their new form.
        for (size_t i = 0; i < files_.size(); ++i) {
            old.push_back(files_[i].asset->root());
            files_[i].asset->Replace(std::move(fresh[i]));
        }
        engine::Content::Get().Check(engine::Engine::Current().scene(), *level_, errors);
        if (!errors.empty())
            for (size_t i = 0; i < files_.size(); ++i) files_[i].asset->Replace(std::move(old[i]));
    }
    if (!errors.empty()) {
        ShowErrors(errors);
        return;
    }
    ClearErrors();
    engine::Log::Info("level", "level: " + level_->file() + " changed on disk; the level restarts");
    // Replace keeps the template objects, so the pointer comparison in Update cannot notice new
    // content. The list is rebuilt by hand after the restart for that reason.
    const engine::Template* level = level_;
    LevelManager::Instance()->Restart();
    Watch(level);  // the new content may use other templates
}

void LevelWatch::ShowErrors(const engine::ContentErrors& errors) {
    std::string text;
    for (const engine::ContentError& e : errors.all()) text += e.ToString() + "\n";
    // On screen without the log's "content: " channel word, wrapped to the panel.
    std::string shown;
    // Two texts are built: the plain one serves for comparison, the wrapped one for the panel. The
    // 9 is the length of "content: ", dropped only where the line begins with it.
    for (const engine::ContentError& e : errors.all()) {
        const std::string line = e.ToString();
        shown += Wrapped(line.substr(line.rfind("content: ", 0) == 0 ? 9 : 0), kPanelLineWidth);
    }
    // Saving a file again with the same errors neither logs them a second time nor touches the
    // panel.
    if (text == shownErrors_) return;
    shownErrors_ = text;
    errors.LogAll();
    engine::Log::Error("level",
                       "level: the change has errors; the level in play goes on until they are fixed");
    // The panel is created on the first error and afterwards only hidden and shown again.
    if (!panel_ && errorPanel) panel_ = engine::Content::Get().Instantiate(*errorPanel, nullptr);
    if (panel_) {
        panel_->SetActive(true);
        if (auto* label = panel_->GetComponentInChildren<engine::Text>(true)) label->text = shown;
    }
}

void LevelWatch::ClearErrors() {
    // Runs after each good reload, so this test keeps the log line to reloads that follow shown
    // errors.
    if (shownErrors_.empty()) return;
    shownErrors_.clear();
    engine::Log::Info("level", "level: the errors are fixed");
    if (panel_) panel_->SetActive(false);
}

}  // namespace game
