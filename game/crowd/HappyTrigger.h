#pragma once
// A cheer zone: plays its particle effects when a person walks in, at most once per 1.5 s (and not
// during the first 1.5 s of its life).
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class HappyTrigger : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<HappyTrigger>& f);

    static constexpr float kCoolDownSeconds = 1.5f;

private:
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::vector<engine::ParticleSystem*> effectContainer;
    float timer = kCoolDownSeconds;
};

}  // namespace game
