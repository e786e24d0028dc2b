#pragma once
// Tells the player that presses are off for a moment: after a stage clear the spawn gate stays shut
// for a few seconds (the view moves on, the target drives ahead), and meanwhile a pulsing "GET READY"
// shows. A press while it shows makes it jump, so the press is seen. Before a level's first press (the
// start icon is showing) and after the level ends nothing shows.
//
//     { "type": "GetReadyHint", "label": "StartPanel/GetReady/Label" }   on an always-active HUD object
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class LevelItem;

class GetReadyHint : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<GetReadyHint>& f);

    engine::SceneObject* label = nullptr;  // shown while input is off

    bool showing() const { return showing_; }

    static constexpr float kPulsePerSecond = 2.0f;
    static constexpr float kJumpSeconds = 0.25f;

private:
    void Start() override;
    void Update() override;

    const LevelItem* level_ = nullptr;  // the level the gate was seen open in
    bool seenOpen_ = false;
    bool showing_ = false;
    float clock_ = 0.0f;  // seconds since it showed
    float jump_ = 0.0f;   // seconds left of the jump after a press
};

}  // namespace game
