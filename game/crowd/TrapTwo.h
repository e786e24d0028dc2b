#pragma once
// A trap that circles a pivot (about the pivot's up axis) while spinning about its own up axis.
#include "engine/core/Component.h"

namespace engine {
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class TrapTwo : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<TrapTwo>& f);

private:
    void FixedUpdate() override;

    engine::Transform* aixTransform = nullptr;
    float speed1 = 0.0f;  // degrees per second about the pivot
    float speed2 = 0.0f;  // degrees per second about itself
};

}  // namespace game
