#pragma once
// The world around a level's course, picked by the level file: on the level's root,
// { "type": "CourseTheme", "theme": "beach" }. When the level is built it gives the main camera the
// theme's sky, fog and ground (grass, water, sand or snow without end under the course, with a strip
// along it, drawn with the sky) and scatters low-poly scenery along both sides: drawn only, no
// colliders, the default layer, children of the level root, so it goes with the level.
//
// The scenery is placed by a random source of its own, seeded from the level's name, so the same
// level always looks the same and the game's random draws are not disturbed.
//
// The haze is reckoned from the course rather than from the camera: the higher the camera stands (the
// overview of a long course), the farther off the haze begins, so the course shows as clearly from
// there as from a stage camera and only what lies beyond it fades.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
class Camera;
}  // namespace engine

namespace game {

struct ThemeLook;

class CourseTheme : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<CourseTheme>& f);

    std::string theme = "meadow";

    // The look in use (the default one for an unknown name).
    const ThemeLook& look() const;

    // The haze begins this much farther off for each metre the camera stands above the ground.
    static constexpr float kHazeLiftPerHeight = 1.5f;

    // How many scenery pieces were placed.
    int sceneryCount() const { return sceneryCount_; }

private:
    void Create() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ApplySky(engine::Camera& camera) const;
    void LayGround(engine::Camera& camera, const glm::vec3& courseMin, const glm::vec3& courseMax) const;
    void BuildScenery(const glm::vec3& courseMin, const glm::vec3& courseMax);
    void AddPiece(const char* name, const std::string& mesh, const glm::vec3& localPosition, float yawDegrees,
                  const glm::vec3& scale, const glm::vec4& tint);

    const ThemeLook* look_ = nullptr;
    int sceneryCount_ = 0;
};

}  // namespace game
