#pragma once
// Marks its own scene object to survive scene loads, at its creation.
#include "engine/core/Component.h"

namespace game {

class DontDestroyBehaviour : public engine::Component {
public:
    void Create() override;
};

}  // namespace game
