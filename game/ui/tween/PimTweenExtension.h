#pragma once
// The public entry points of the game's own tween drivers. Each takes the driver of its kind on the
// object (adding it on first use), starts it, clears its completion callback (so the callback of a
// tween it replaces never runs) and returns it for chaining:
//
//     PimTweenExtension::PimTweenDoFade(*coin.image, 0.0f, 0.3f).OnComplete([&] { ... });
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/tween/PimTweenDriverBase.h"

namespace game {

class PimTweenExtension {
public:
    // Scales `originTrans` (local scale) to `target` over `duration` seconds.
    static PimTweenDriverBase& PimTweenDoScale(engine::Transform& originTrans, const glm::vec3& target,
                                               float duration);
    // Fades the image's alpha to `target` over `duration` seconds, keeping its red, green and blue.
    static PimTweenDriverBase& PimTweenDoFade(engine::Image& originTrans, float target, float duration);
};

}  // namespace game
