/*
 * A press with no moves left fills a countdown, and Update turns what remains of it into a
 * shrinking sideways swing and a colour blend. Start has to record the resting position and colour
 * first, because each frame is computed from them and so cannot drift. Settle restores both.
 */
#include "game/feedback/NoMovesShake.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/balls/PointManager.h"

namespace game {

void NoMovesShake::DeclareFields(engine::FieldList<NoMovesShake>& f) {
    f.Field("number", &NoMovesShake::number);
    f.Field("flashColor", &NoMovesShake::flashColor, engine::Between(0, 1));
}

void NoMovesShake::Start() {
    rest_ = transform().localPosition();
    if (number) numberColor_ = number->color;
}

void NoMovesShake::Update() {
    // The spawner's own test: a press while the gate is open and no moves are left spawns nothing.
    const PointManager* points = PointManager::Instance();
    if (points && points->startBool && points->NumberPoint() < 1 && engine::Input::GetMouseButtonDown(0))
        left_ = kSeconds;
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - engine::GameTime().unscaledDeltaTime());
    if (left_ <= 0.0f) {
        Settle();
        return;
    }
    const float fade = left_ / kSeconds;
    // With 0.2 s left, fade is 0.5 and the sine about -0.95, so the offset is roughly -8.6.
    const float offset =
        kAmplitude * fade * std::sin((kSeconds - left_) * kShakesPerSecond * glm::two_pi<float>());
    transform().SetLocalPosition(rest_ + glm::vec3(offset, 0.0f, 0.0f));
    if (number) number->color = glm::mix(numberColor_, flashColor, fade);
}

void NoMovesShake::OnDisable() {
    // Without this test, a disable before Start would write the zero rest_ as the position.
    if (left_ > 0.0f) Settle();
}

void NoMovesShake::Settle() {
    left_ = 0.0f;
    transform().SetLocalPosition(rest_);
    if (number) number->color = numberColor_;
}

}  // namespace game
