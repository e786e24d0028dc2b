#pragma once
// The course rules of a level, beyond its make-up (ContentRules.h): the stages and their cameras and
// grounds, an overview that takes in the whole course, a move gate ahead of every target, a reward box
// that the crowd can reach and fill, needs the moves can meet and hazards that leave a way through.
// Labels clear of the HUD are LayoutRules' (every view, every HUD piece, three screens).
// Each problem names the file, the JSON pointer of the object (or field) and what was expected.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {
class SceneObject;
}

namespace tools {

// The HUD at the reference size, in pixels from the top of a 1080 x 1920 screen: its top band (the
// level label, the moves counter under it, the settings, haptics and money buttons) and the upgrade row
// above the bottom edge, shown until the first touch of a level.
struct HudBands {
    static constexpr float kWidth = 1080.0f;
    static constexpr float kHeight = 1920.0f;
    static constexpr float kTopBandEnd = 330.0f;
    static constexpr float kUpgradeRowTop = 1470.0f;
    static constexpr float kUpgradeRowBottom = 1810.0f;
};

// The most people one ball can hold: five seconds of inflation at the start speed.
constexpr int kMostPeoplePerBall = 46;

// `root` is the level built from `file` (its tree resolved, no step run); `json` is the file's root.
void CheckCourse(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                 engine::ContentErrors& errors);

}  // namespace tools
