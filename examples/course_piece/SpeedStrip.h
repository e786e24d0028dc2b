#pragma once
// A strip across the course that changes how fast people walk: a person who walks into it has its
// walking speed multiplied by speedMultiplier (below 1 slows, above 1 hurries) until it is next taken
// from the pool, where PeopleMove sets its speed back to the usual 4.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class FieldList;
}  // namespace engine

namespace examples {

class SpeedStrip : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SpeedStrip>& f);

    static constexpr float kMaxMultiplier = 4.0f;  // faster than this and people tunnel through walls

    float speedMultiplier = 0.5f;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace examples
