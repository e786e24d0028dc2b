#pragma once
// Tweens the colour of an image: the driver steps its own copy of the colour and writes it to the
// image every frame, so changes others make to the image's colour during the tween are overwritten.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenColorDriver : public PimTweenDriverBase {
public:
    PimTweenColorDriver& DoColor(const glm::vec4& target, float duration);
    // Tweens the alpha to `targetFade`, keeping the image's current red, green and blue.
    PimTweenColorDriver& DoFade(float targetFade, float duration);

    void Update() override;

private:
    // The image of this driver's object (cached while alive), or nullptr.
    engine::Image* ResolveImage();

    glm::vec4 _target{0.0f};
    glm::vec4 _speed{0.0f};  // colour units per second
    engine::Ref<engine::Image> _image;
    glm::vec4 _nowColor{0.0f};
    glm::vec4 _targetColor{0.0f};
};

}  // namespace game
