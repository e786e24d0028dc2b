/*
 * Keeps a hand image at the pointer and rocks it on a press. Start caches the canvas parts that
 * FollowMouseMove needs to turn screen pixels into the canvas's local units; if no canvas was
 * found, the hand stays put but still rocks.
 */
#include "game/balls/HandFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

void HandFollow::Start() {
    // The cast gives null when the object has a plain Transform, and the hand is then never
    // positioned.
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (engine::SceneObject* canvasObject = engine::Engine::Current().scene().Find("Canvas_UIManager")) {
        canvas = canvasObject->GetComponent<engine::Canvas>();
        _camera = canvasObject->GetComponent<engine::Camera>();
        canvasRectTransform = dynamic_cast<engine::RectTransform*>(&canvasObject->transform());
    }
}

void HandFollow::Update() {
    timer -= engine::GameTime().deltaTime();
    // The timer starts at 0 and may run below it, so the first press rocks at once.
    if (timer <= 0 && engine::Input::GetMouseButtonDown(0)) {
        RockFinger();
        timer = kRockCoolDown;
    }
    FollowMouseMove();
}

void HandFollow::RockFinger() {
    engine::Transform& hand = transform();
    // The second turn starts when the first completes: 0.2 s and 0.1 s together fill the 0.3 s
    // cooldown.
    engine::tween::Rotate(hand, glm::vec3(0.0f, 0.0f, 10.0f), 0.2f).OnComplete([&hand] {
        engine::tween::Rotate(hand, glm::vec3(0.0f, 0.0f, -15.0f), 0.1f);
    });
}

void HandFollow::FollowMouseMove() {
    if (!canvas || !canvasRectTransform) return;
    const glm::vec2 pointer = engine::Input::mousePosition();
    switch (canvas->renderMode) {
        case engine::RenderMode::ScreenSpaceCamera:
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRectTransform, pointer,
                                                                             canvas->worldCamera.get(), pos);
            break;
        case engine::RenderMode::ScreenSpaceOverlay:
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRectTransform, pointer,
                                                                             _camera, pos);
            break;
        default:
            engine::Log::Debug("balls", "请选择正确的相机模式!");
            break;
    }
    // In an unhandled render mode pos keeps its previous value.
    if (rectTransform) rectTransform->SetAnchoredPosition(pos);
}

}  // namespace game
