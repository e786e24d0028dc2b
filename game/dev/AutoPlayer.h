#pragma once
// The built-in player of `--autoplay`: it plays through the same pointer a person uses, in one of three
// styles.
//   aim       (the default) reads the course (CourseReader): presses where the lane lets a ball grow
//             and the people's way to the target is clear of hazards, sizes each ball to what the
//             level still needs, waits while enough people are on their way, sends a small ball when
//             the few that are missing are stuck, and buys the upgrades it can afford before a level.
//   careless  short taps at random places on the play surface.
//   naive     the same 1.2 s hold at the middle of the lane every 2.5 s.
//   random    holds of 0.4 to 1.6 s at random places on the play surface, as a new player presses.
// Every style presses the result panels' buttons.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/dev/CourseReader.h"

namespace engine {
class SceneObject;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BallBehavior;
class Targe;

enum class AutoPlayStyle { Aim, Careless, Naive, Random };

class AutoPlayer : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<AutoPlayer>& f);
    // "careless", "naive" and "random" name those styles; anything else (empty, "aim") is the aiming player.
    static AutoPlayStyle StyleFromName(const std::string& name);

    float pauseBetweenBalls = 0.9f;  // after a release, before the next press (seconds)
    float resultWait = 2.5f;         // seconds on a result panel before pressing its button

    AutoPlayStyle style = AutoPlayStyle::Aim;

private:
    void Create() override;
    void Update() override;

    bool HandleResultPanels();
    void BuyUpgrades();
    void FollowLevel();
    void KeepHolding(float dt);
    void PlayAimed();
    void PlayCareless();
    void PlayNaive();
    void PlayRandom();
    // A press at a random place of the current ground within 9 units of its far edge, held for a random
    // time between the two bounds (seconds); false without a ground or when the place is off the screen.
    bool PressOnTheGroundsFarStretch(float shortest, float longest);
    void Press(glm::vec2 screen, int people, float holdLimit);
    bool CanPress() const;
    bool ToScreen(const glm::vec3& world, glm::vec2& screen) const;
    Targe* CurrentTarget() const;
    int WantedPeople(const Targe& target);
    BallBehavior* HeldBall() const;

    bool holding = false;
    float holdTime = 0.0f;
    float holdLimit = 0.0f;  // release after this long whatever the ball holds
    int holdPeople = 0;      // release once the ball holds this many
    float wait = 0.0f;
    float panelTime = 0.0f;
    glm::vec2 pressAt{0.0f};

    // The level under way and what the player has learnt about it.
    engine::Ref<engine::SceneObject> level;
    CourseReader course;
    int observeFrame = 0;
    // The stall watch: the current target's count and how long it has not moved.
    const Targe* watched = nullptr;
    int watchedNeed = -1;
    double watchedSince = 0.0;
};

}  // namespace game
