#pragma once
// A UI arrow that bobs up and down by 20 canvas units for ever.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class Arrow : public engine::Component {
private:
    void Start() override;

    engine::RectTransform* rectTransform = nullptr;
};

}  // namespace game
