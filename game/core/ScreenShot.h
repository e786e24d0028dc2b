#pragma once
// A keyboard-driven capture tool for store pictures: P pauses the game and saves the screen as a PNG
// into a folder per screen size beside the data folder's product folder; O resumes. A developer tool: it
// sleeps unless the run was started with --dev.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ScreenShot : public engine::Component {
public:
    // The folder of the captures of a `width` x `height` screen: the data path with "/Assets"
    // replaced by "/", the product name, "_Screenshot/" and the size ("1242x2688").
    static std::string FolderFor(int width, int height);
    // A newly generated GUID in its 36-character hyphenated form.
    static std::string NewGuid();

private:
    void Create() override;
    void Update() override;
    void Capture();
};

}  // namespace game
