#pragma once
// Holds the water effect of a small decorative ball; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class SmallBallBehavior : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SmallBallBehavior>& f);

    engine::ParticleSystem* _particleWater = nullptr;
};

}  // namespace game
