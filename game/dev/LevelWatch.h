#pragma once
// Live level reload for level designers (--watch): when the current level's file, or a template it
// uses, changes on disk, the level restarts with the new content. A change with errors leaves the level
// in play as it is and shows the errors on screen and in the log until the files are fixed. Sleeps
// unless the run was started with --watch.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T>
class FieldList;
}

namespace game {

class LevelWatch : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<LevelWatch>& f);

    const engine::Template* errorPanel = nullptr;  // editor: a screen canvas with a Text for the errors

    // The errors shown now; empty while the files are sound.
    const std::string& shownErrors() const { return shownErrors_; }

private:
    struct WatchedFile {
        engine::Template* asset;  // the loaded template the file became
        std::string path;         // on disk
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
    };

    void Create() override;
    void Update() override;

    // Watches `level` and every template it uses, as they are loaded now.
    void Watch(const engine::Template* level);
    // True when a watched file's time or size changed since the last look (the new ones are kept).
    bool FilesChanged();
    // True once files that changed have stayed as they are for a moment: an editor may write a file in
    // several steps, and half a file is not worth reporting.
    bool ChangeSettled(bool changedNow);
    // Reads every watched file afresh; the level restarts with them, or the errors are shown.
    void Reload();
    void ShowErrors(const engine::ContentErrors& errors);
    void ClearErrors();

    const engine::Template* level_ = nullptr;
    std::vector<WatchedFile> files_;
    std::string shownErrors_;
    bool changePending_ = false;
    int quietFrames_ = 0;  // frames since the last change seen
    engine::Ref<engine::SceneObject> panel_;
};

}  // namespace game
