#pragma once
// Turns a press on the play surface into a new ball, and owns three pieces of level state: the moves
// counter (`NumberPoint`, announced through `PointNumberChange`), the spawn gate `startBool` and the
// inflate speed handed to every new ball with its upgrade level. It also converts world positions to
// canvas units for the coin-fly effect (`WorldToUGUI`).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/Singleleton.h"

namespace engine {
class Camera;
class Collider;
class Template;
class Transform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class BallBehavior;

class PointManager : public Singleleton<PointManager> {
public:
    static void DeclareFields(engine::FieldList<PointManager>& f);

    static inline engine::Camera* _cameraMain = nullptr;  // the scene's main camera; balls read it
    std::vector<const engine::Template*> ballPrefab;      // editor: the ball templates, index = colour
    bool startBool = false;                               // the spawn gate
    engine::Event<> PointNumberChange;                    // raised after every write of the counter
    // Raised for a press with the gate open that makes no ball (off the play surface, on a hazard, no
    // moves left), with the pointer's screen position in pixels, so the press can still be answered.
    engine::Event<glm::vec2> PressWithoutBall;
    float inflateSpeed = 3.0f;  // given to each new ball, scale units per second
    int inflateSpeedLv = 1;     // the Speed upgrade level shown on the HUD

    // The moves counter. The setter stores the value without clamping and raises PointNumberChange.
    int NumberPoint() const { return numberPoint; }
    void SetNumberPoint(int value);

    // One spawn attempt at the pointer's current screen position (the per-frame check and the HUD's
    // first press call it; it looks at neither the counter nor the gate).
    void CreatBall();
    // One Speed upgrade, after the HUD has taken its price.
    void AddSpeed();

    // The canvas position (canvas units from its centre) of a world position.
    static glm::vec2 WorldToUGUI(const glm::vec3& _vector3);

    static constexpr float kStartInflateSpeed = 3.0f;
    static constexpr float kInflateSpeedStep = 0.8f;
    static constexpr float kInflateSpeedCap = 5.5f;

private:
    void Create() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static glm::vec2 CanvasSize();
    engine::Transform* GetNewBall(int n, const glm::vec3& pos);
    void LimitBallPos(BallBehavior& ballBehavior, engine::Collider& collider);
    void GetPointNumber();
    void Delay();
    void AddMeshNoise(engine::Transform& ballTransform);
    void ShowSpeedLevel();

    static inline glm::vec2 _canvasSize{0.0f, 0.0f};
    engine::Ray ray;
    engine::RaycastHit hit;
    engine::Transform* ball = nullptr;
    engine::Transform* ballContainer = nullptr;  // editor: parent of every ball
    int numberPoint = 0;                         // editor value matters only until the first level load
    int indexBall = 0;                           // colour of the last ball; never reset
};

}  // namespace game
