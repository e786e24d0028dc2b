#pragma once
// The looks of the level themes: what the world around a course is made of. A level picks one by
// name through its CourseTheme; "meadow" is the look of a level that names none.
#include <span>
#include <string_view>

#include <glm/glm.hpp>

namespace game {

// One kind of scenery piece and how often it is drawn among the others.
struct SceneryKind {
    std::string_view mesh;  // asset path of a generated scenery mesh
    float weight;           // share of the pieces, relative to the other kinds
    float minScale, maxScale;
    glm::vec3 tint;  // multiplies the mesh's baked colours
};

struct ThemeLook {
    std::string_view name;
    glm::vec3 skyTop, skyBottom;  // the sky's gradient; the horizon and the fog take the bottom colour
    float fogStart, fogEnd;       // metres from the camera
    glm::vec3 ground;             // the wide ground under the course (grass, water, sand, snow)
    glm::vec3 banks;              // a strip along the course on the ground (a beach, a path)
    float banksWidth;             // metres on each side of the course
    std::span<const SceneryKind> scenery;
};

// The look of `name`, or nullptr when there is no theme of that name.
const ThemeLook* FindThemeLook(std::string_view name);
const ThemeLook& DefaultThemeLook();
// The names of every theme, in one line for messages ("meadow, beach, desert, snow").
std::string_view ThemeNames();

}  // namespace game
