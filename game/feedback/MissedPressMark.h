#pragma once
// Answers a press that makes no ball (off the play surface, on a hazard, no moves left): a small ring
// grows and fades at the finger, and a soft tap sounds (the no-moves press has its own sound). No
// ball is made; the press is only seen and heard.
//
//     { "type": "MissedPressMark" }   on a HUD image (the soft dot), drawn over the world
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class MissedPressMark : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<MissedPressMark>& f);

    glm::vec4 tint{1.0f, 1.0f, 1.0f, 0.75f};  // the mark's colour when it appears

    // Shows the mark at `screen` (pixels, origin bottom-left), as a press there that made nothing.
    void Show(glm::vec2 screen);
    bool showing() const { return left_ > 0.0f; }

    static constexpr float kSeconds = 0.35f;
    static constexpr float kFromScale = 0.5f;  // of the image's own size
    static constexpr float kToScale = 1.1f;

private:
    void Start() override;
    void Update() override;
    void Hide();

    engine::Image* image_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Camera* canvasCamera_ = nullptr;
    engine::RectTransform* canvasRect_ = nullptr;
    float left_ = 0.0f;  // seconds of the mark left
};

}  // namespace game
