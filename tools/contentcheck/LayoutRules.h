#pragma once
// The layout rule: no label of the course sits under a piece of the HUD in any view a player rests on —
// the overview, each stage camera, and the last stretch's follow camera all along its way from its own
// pose to its end pose — on a phone (540 x 960, 1080 x 1920) and a 3:4 tablet. (The blends between them
// are not held to it: the next stage's labels sweep in under the top pills whatever the framing.) The HUD
// pieces are the UI canvas's own elements, placed for each screen as the game places them, and each counts
// where it shows: the pills always, the upgrade cards and the start hint at the first stage before the first
// press, the moves banner and "GET READY" through a hand-over.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {
class Content;
class Scene;
class SceneObject;
}  // namespace engine

namespace tools {

// A HUD piece on one screen: its rectangle in pixels (origin bottom-left), and when it shows.
struct HudPiece {
    enum class Shows { Always, AtTheStartGate, ThroughAHandOver };
    std::string name;
    Shows shows = Shows::Always;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct HudScreen {
    int width = 0, height = 0;
    std::vector<HudPiece> pieces;
};

// The HUD of the game's UI canvas on each screen the rule is reckoned on; empty when the canvas template
// does not build (the loader reports that).
std::vector<HudScreen> MeasureHud(engine::Content& content, engine::Scene& scene);

void CheckLayout(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                 const std::vector<HudScreen>& hud, engine::ContentErrors& errors);

}  // namespace tools
