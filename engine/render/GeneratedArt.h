#pragma once
// The game's art, generated in code and registered as assets at start-up.
//
// Meshes ("meshes/<name>", also reachable as "mesh:<name>"): person_body, person_head, person_arm,
// person_leg (a low-poly person: body and head centred on their origin, limbs hanging down from
// their origin at the shoulder / hip), sphere (radius 0.5, fine enough for noise), box (1 m cube),
// cylinder (radius 0.5, height 1), plane (1 x 1 in xz, facing up), quad (1 x 1 in xy), ramp
// (1 x 1 x 1 wedge rising towards +z), gate_frame (two posts and a beam, 1 wide inside, 1 high),
// reward_box (an open box, 1 m, walls 0.08), reward_lid (1 x 0.12 x 1, hinged at its -z edge),
// coin (a flat gold disc standing in the xy plane, radius 0.5), cone, capsule, rounded_box.
//
// Sprites ("sprites/<name>"): coin, splash_0 .. splash_3, soft_dot, hand, pointer (the same hand),
// gear, vibration, money (a coin with a banknote), arrow, upgrade_moves, upgrade_speed,
// upgrade_income, panel (rounded rectangle), button (rounded rectangle with a darker lower rim),
// bar (a 8:1 rounded bar for progress bars), white (a plain square). panel, button and bar carry
// nine-slice borders (Sprite::border) of 34, 42 and 32 pixels.
//
// Materials ("materials/<name>"): person_blue, person_purple, person_orange, ball_blue,
// ball_purple, ball_orange, ground, wall, gate, target, reward_box, reward_fill (fill "Show" out of
// 10), coin, dye_blue, dye_purple, dye_orange, enemy.
//
// The hazard looks (HazardArt.h) and the scenery of the world around a course (SceneryArt.h) are
// registered here too.
#include <glm/glm.hpp>

namespace engine {

class AssetDatabase;

namespace palette {
inline constexpr glm::vec4 kBlue{0.20f, 0.52f, 1.00f, 1.0f};
inline constexpr glm::vec4 kPurple{0.62f, 0.32f, 0.95f, 1.0f};
inline constexpr glm::vec4 kOrange{1.00f, 0.55f, 0.12f, 1.0f};
inline constexpr glm::vec4 kGround{0.93f, 0.94f, 0.97f, 1.0f};
inline constexpr glm::vec4 kWall{0.55f, 0.82f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGold{1.00f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kRed{0.95f, 0.25f, 0.30f, 1.0f};
inline constexpr glm::vec4 kGreen{0.30f, 0.85f, 0.45f, 1.0f};
// The targets' own colour: a calm cyan that reads as neither danger (red) nor done (green).
inline constexpr glm::vec4 kCyan{0.05f, 0.74f, 0.90f, 1.0f};
inline constexpr glm::vec4 kSkin{1.00f, 0.82f, 0.66f, 1.0f};
}  // namespace palette

// Registers every generated mesh, sprite and material; safe to call again (replaces them).
void RegisterGeneratedArt(AssetDatabase& db);

}  // namespace engine
