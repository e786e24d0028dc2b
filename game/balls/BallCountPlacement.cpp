/*
 * Chooses the label's position by scoring four candidate places in screen pixels and taking the
 * one with the least covered area. Create caches the body centre and the label's usual place in
 * ball units, OnEnable gathers the target numbers to avoid, and LateUpdate projects both sets
 * through the main camera and moves the label. The candidates are laid out on the screen, then
 * turned back into world points at the depth of the ball's front.
 */
#include "game/balls/BallCountPlacement.h"

#include <array>
#include <limits>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LabelScreenRect.h"
#include "engine/render/TextMesh.h"
#include "game/balls/BallBehavior.h"
#include "game/core/LevelItem.h"
#include "game/core/LevelManager.h"
#include "game/crowd/Targe.h"

namespace game {

namespace {
constexpr float kBodyRadius = 0.5f;  // the body's sphere, in the ball's own units
constexpr float kGapInLabelHeights = 0.15f;
constexpr float kHalfLineInEms = 0.6f;  // half a line of text: the lowest a label's centre may stand
}  // namespace

void BallCountPlacement::Create() {
    ball_ = gameObject().GetComponent<BallBehavior>();
    const engine::Transform* body = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    // With a part missing, the header's default centre and label place stay in use.
    if (!ball_ || !ball_->text || !body) return;
    centreLocal_ = body->localPosition();
    // The label's local position is relative to the body, so the body's own offset is added to
    // express it in ball units. The sum holds for a body without local rotation or scale.
    aboveLocal_ = centreLocal_ + ball_->text->transform().localPosition();
}

void BallCountPlacement::OnEnable() {
    // Emptied before the level check, so a reused ball never keeps numbers from an earlier level.
    // Inactive targets are collected too and are filtered at placing time, since they may be
    // switched on later.
    targetNumbers_.clear();
    const LevelManager* levels = LevelManager::Instance();
    const LevelItem* level = levels ? levels->_currentLevelItem.get() : nullptr;
    if (!level) return;
    for (const Targe* target : level->gameObject().GetComponentsInChildren<Targe>(true))
        if (target->CountLabel()) targetNumbers_.push_back(target->CountLabel());
}

void BallCountPlacement::LateUpdate() {
    engine::TextMesh* label = ball_ ? ball_->text : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!label || !camera || !label->isActiveAndEnabled()) return;

    const float scale = transform().localScale().x;
    const glm::vec3 centre = transform().TransformPoint(centreLocal_);
    const glm::vec3 above = transform().TransformPoint(aboveLocal_);
    const std::optional<engine::ScreenRect> home = engine::LabelScreenRectAt(*camera, *label, above);
    // Without a rectangle at the usual place there is no label size to lay the other places out
    // with.
    if (!home) {
        label->transform().SetPosition(above);
        return;
    }

    // The ball's outline on the screen and the label's size there.
    const glm::vec3 c = camera->WorldToScreenPoint(centre);
    // One body radius along the camera's right axis, projected, gives the outline's radius in
    // pixels at the ball's current scale.
    const glm::vec3 edge =
        camera->WorldToScreenPoint(centre + camera->transform().right() * (kBodyRadius * scale));
    const float radius = glm::length(glm::vec2(edge) - glm::vec2(c));
    const glm::vec2 half = home->halfSize();
    const float gap = kGapInLabelHeights * half.y * 2.0f;
    // Off the body toward the camera, so the ball never hides the label.
    const float frontDepth = c.z - kBodyRadius * scale;
    const float groundY = transform().position().y;
    const float halfHeight = kHalfLineInEms * label->size * label->transform().lossyScale().y;

    // A screen point at the ball's front, kept above the ground by sliding it toward the camera.
    const auto worldAt = [&](glm::vec2 screen) {
        glm::vec3 p = camera->ScreenToWorldPoint(glm::vec3(screen, frontDepth));
        const glm::vec3 eye = camera->transform().position();
        const float lowest = groundY + halfHeight;
        // Moves the point along its line to the eye, so it keeps its screen position. With the eye
        // at height 10, the lowest at 1 and the point at -2, the factor is 9 / 12 = 0.75 and the
        // new height is 10 - 12 * 0.75 = 1. The eye must be above the lowest height, which also
        // keeps the divisor positive.
        if (p.y < lowest && eye.y > lowest) p = eye + (p - eye) * ((eye.y - lowest) / (eye.y - p.y));
        return p;
    };
    // The order is the preference. With a radius of 40 pixels, a half height of 10 and so a gap of
    // 3, the second place is centred 53 pixels below the ball's centre.
    const std::array<glm::vec3, 4> places = {
        above,
        worldAt(glm::vec2(c) - glm::vec2(0.0f, radius + half.y + gap)),
        worldAt(glm::vec2(c) + glm::vec2(radius + half.x + gap, 0.0f)),
        worldAt(glm::vec2(c) - glm::vec2(radius + half.x + gap, 0.0f)),
    };

    const engine::ScreenRect screen{glm::vec2(0.0f), glm::vec2(static_cast<float>(engine::Screen::width()),
                                                               static_cast<float>(engine::Screen::height()))};
    glm::vec3 best = above;
    // Infinity lets the first measurable place win; if none can be measured, the label stays
    // above.
    float bestCover = std::numeric_limits<float>::infinity();
    for (const glm::vec3& place : places) {
        const std::optional<engine::ScreenRect> rect = engine::LabelScreenRectAt(*camera, *label, place);
        if (!rect) continue;
        float cover = 0.0f;
        for (const engine::Ref<const engine::TextMesh>& number : targetNumbers_)
            if (number && number->isActiveAndEnabled())
                if (const auto other = engine::LabelScreenRect(*camera, *number))
                    cover += rect->OverlapArea(*other);
        // A place partly off the screen counts what it loses there as covered.
        const float area = (rect->max.x - rect->min.x) * (rect->max.y - rect->min.y);
        cover += area - rect->OverlapArea(screen);
        // The strict comparison leaves a tie with the earlier place.
        if (cover < bestCover) {
            bestCover = cover;
            best = place;
        }
        if (cover <= 0.0f) break;
    }
    label->transform().SetPosition(best);
}

}  // namespace game
