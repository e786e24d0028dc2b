#pragma once
// Moves a stage's virtual camera along with the crowd: on the last stretch, as the people who passed a
// dye door walk from `fromZ` to `toZ`, the camera glides from its own pose to `endPosition` /
// `endRotation`, so it follows them through the door and ends close on the reward box. It only ever
// moves forward (people breaking on the way do not pull it back) and eases towards where the crowd is.
// Positions and z values are in the camera's parent space (the level's "Cameras" object).
//
//     { "type": "CrowdFollowCamera", "fromZ": 62, "toZ": 84, "endPosition": [0, 8, 76],
//       "endRotation": [35, 0, 0] }
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}

namespace game {

class CrowdFollowCamera : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<CrowdFollowCamera>& f);

    float fromZ = 0.0f;  // where the crowd's middle starts the move, metres
    float toZ = 10.0f;   // where it ends it
    glm::vec3 endPosition{0.0f};
    glm::vec3 endRotation{0.0f};  // Euler degrees
    float smoothing = 0.6f;       // seconds for the camera to close most of the gap to the crowd

    // 0 at the camera's own pose, 1 at the end pose.
    float progress() const { return shown_; }

private:
    void Create() override;
    void Update() override;

    // The middle of the registered people still on the course, along z in the parent's space; false
    // when there is nobody.
    bool CrowdZ(float& z) const;

    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
    float reached_ = 0.0f;  // the furthest the crowd has come, 0..1
    float shown_ = 0.0f;    // where the camera is, 0..1, easing towards reached_
};

}  // namespace game
