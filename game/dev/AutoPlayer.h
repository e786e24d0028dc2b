#pragma once
// The built-in player of `--autoplay`: it plays through the same pointer a person uses. It waits for
// the start gate, buys the upgrades it can afford, presses on the current stage's play surface inside
// the lane, holds until the ball is a useful size (or the lane walls stop it), releases, and waits while
// enough people are on their way to the target. On a result panel it presses the panel's button.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Collider;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BallBehavior;
class Targe;

class AutoPlayer : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<AutoPlayer>& f);

    // Presses before the next ball, so a crowd can form and the target can move on (seconds).
    float pauseBetweenBalls = 0.9f;
    float ballSize = 3.0f;    // releases once the ball is this wide
    float resultWait = 2.5f;  // seconds on a result panel before pressing its button

private:
    void Create() override;
    void Update() override;

    bool HandleResultPanels();
    void BuyUpgrades();
    void PlayStage();
    bool PressPoint(glm::vec2& screen) const;
    Targe* CurrentTarget() const;
    int PeopleOnTheWay() const;
    BallBehavior* HeldBall() const;

    bool holding = false;
    float holdTime = 0.0f;
    float wait = 0.0f;
    float panelTime = 0.0f;
    glm::vec2 pressAt{0.0f};
};

}  // namespace game
