#pragma once
// A press that cannot spawn a ball because no moves are left shakes the HUD's moves counter and
// flashes its number red, so the player sees why nothing happened.
//
//     { "type": "NoMovesShake", "number": "StartPanel/Move/MoveNumber" }   on the moves counter
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Text;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class NoMovesShake : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<NoMovesShake>& f);

    engine::Text* number = nullptr;  // flashes red
    glm::vec4 flashColor{1.0f, 0.3f, 0.3f, 1.0f};

    bool shaking() const { return left_ > 0.0f; }

    static constexpr float kSeconds = 0.4f;
    static constexpr float kAmplitude = 18.0f;  // canvas units
    static constexpr float kShakesPerSecond = 14.0f;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Settle();

    glm::vec3 rest_{0.0f};
    glm::vec4 numberColor_{1.0f};
    float left_ = 0.0f;  // seconds of shaking left
};

}  // namespace game
