/*
 * Keeps the theme looks as constant tables and finds them by name. Each look views its scenery
 * array through a span, so those arrays need static storage and must be declared before kThemes.
 * Results point into kThemes and stay valid for the whole run.
 */
#include "game/world/ThemeLook.h"

#include <array>

namespace game {

namespace {

// Multiplying by one leaves the baked colours unchanged.
constexpr glm::vec3 kPlain{1.0f};

// Weights count only against their own table's sum: here 12, so the round tree's 4 is a third of
// the pieces.
constexpr std::array kMeadowScenery = {
    SceneryKind{"meshes/tree_round", 4, 0.9f, 1.5f, kPlain},
    SceneryKind{"meshes/tree_pine", 2, 0.9f, 1.4f, kPlain},
    SceneryKind{"meshes/bush", 3, 0.8f, 1.4f, {0.9f, 1.05f, 0.9f}},
    SceneryKind{"meshes/rock", 2, 0.6f, 1.4f, kPlain},
    SceneryKind{"meshes/flag", 1, 1.0f, 1.0f, kPlain},
};
constexpr std::array kBeachScenery = {
    SceneryKind{"meshes/palm", 5, 0.9f, 1.4f, kPlain},
    SceneryKind{"meshes/rock", 2, 0.5f, 1.2f, {1.05f, 1.0f, 0.92f}},
    SceneryKind{"meshes/bush", 1, 0.6f, 1.0f, kPlain},
    SceneryKind{"meshes/flag", 1, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f}},
};
// A tint channel may exceed 1 to brighten: the rock gains red and loses blue.
constexpr std::array kDesertScenery = {
    SceneryKind{"meshes/cactus", 5, 0.8f, 1.5f, kPlain},
    SceneryKind{"meshes/rock", 4, 0.7f, 1.8f, {1.2f, 0.9f, 0.72f}},
    SceneryKind{"meshes/flag", 1, 1.0f, 1.0f, kPlain},
};
constexpr std::array kSnowScenery = {
    SceneryKind{"meshes/pine_snow", 6, 0.9f, 1.6f, kPlain},
    SceneryKind{"meshes/rock", 2, 0.6f, 1.4f, {0.9f, 0.95f, 1.08f}},
    SceneryKind{"meshes/flag", 1, 1.0f, 1.0f, kPlain},
};

// Values are given by position, so they must follow the field order of ThemeLook. The first entry
// is also the default look.
constexpr std::array kThemes = {
    ThemeLook{"meadow",
              {0.33f, 0.60f, 0.95f},
              {0.80f, 0.91f, 1.0f},
              70.0f,
              230.0f,
              {0.45f, 0.76f, 0.36f},
              {0.60f, 0.84f, 0.45f},
              5.0f,
              kMeadowScenery},
    ThemeLook{"beach",
              {0.22f, 0.62f, 0.98f},
              {0.78f, 0.94f, 1.0f},
              70.0f,
              240.0f,
              {0.22f, 0.62f, 0.85f},
              {0.96f, 0.86f, 0.60f},
              10.0f,
              kBeachScenery},
    ThemeLook{"desert",
              {0.45f, 0.62f, 0.92f},
              {1.0f, 0.88f, 0.72f},
              60.0f,
              220.0f,
              {0.93f, 0.76f, 0.50f},
              {0.86f, 0.66f, 0.42f},
              4.0f,
              kDesertScenery},
    ThemeLook{"snow",
              {0.52f, 0.68f, 0.90f},
              {0.90f, 0.94f, 0.98f},
              55.0f,
              210.0f,
              {0.93f, 0.96f, 1.0f},
              {0.82f, 0.88f, 0.96f},
              4.0f,
              kSnowScenery},
};

}  // namespace

// The match is exact and case-sensitive; the caller must handle nullptr for an unknown name.
const ThemeLook* FindThemeLook(std::string_view name) {
    for (const ThemeLook& look : kThemes)
        if (look.name == name) return &look;
    return nullptr;
}

const ThemeLook& DefaultThemeLook() {
    return kThemes[0];
}

std::string_view ThemeNames() {
    // Written by hand, not built from kThemes, so a theme added there must be added here too.
    return "meadow, beach, desert, snow";
}

}  // namespace game
