#pragma once
// A spinning obstacle: turns about the world up axis at `angle` degrees per second (30 unless the
// level says otherwise).
#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}

namespace game {

class obstacleRotation : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<obstacleRotation>& f);

    float angle = 30.0f;

private:
    void Update() override;
};

}  // namespace game
