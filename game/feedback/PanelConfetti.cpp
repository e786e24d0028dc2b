/*
 * Simulates a fixed pool of coloured rectangles in the panel's own 2D space. Create builds the
 * pool, OnEnable resets age_ and throws every card again with new random values, and Update moves
 * the cards until age_ passes seconds, then switches them off. Time is unscaled, so the burst
 * keeps its pace when game time is slowed or stopped.
 */
#include "game/feedback/PanelConfetti.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

constexpr std::array<glm::vec4, 5> kColors = {{{1.0f, 0.80f, 0.20f, 1.0f},
                                               {0.30f, 0.85f, 0.45f, 1.0f},
                                               {0.20f, 0.52f, 1.0f, 1.0f},
                                               {0.95f, 0.25f, 0.30f, 1.0f},
                                               {0.62f, 0.32f, 0.95f, 1.0f}}};

}  // namespace

void PanelConfetti::DeclareFields(engine::FieldList<PanelConfetti>& f) {
    f.Field("pieces", &PanelConfetti::pieces);
    f.Field("seconds", &PanelConfetti::seconds);
}

void PanelConfetti::Create() {
    for (int i = 0; i < pieces; ++i) {
        engine::SceneObject* piece = scene().CreateObject("Confetti" + std::to_string(i), &transform(), true);
        auto* rect = static_cast<engine::RectTransform*>(&piece->transform());
        // Every third card is a square and the rest are upright strips; with five colours, a
        // pairing of shape and colour repeats only after 15 cards.
        rect->sizeDelta = i % 3 == 0 ? glm::vec2(34.0f, 34.0f) : glm::vec2(26.0f, 46.0f);
        auto* image = piece->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->color = kColors[static_cast<size_t>(i) % kColors.size()];
        cards_.push_back({image});
    }
}

void PanelConfetti::OnEnable() {
    age_ = 0.0f;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (Card& card : cards_) {
        // From below the middle, up and outwards in a wide fan.
        const float angle = glm::radians(-60.0f + 120.0f * unit(random_));
        const float speed = 900.0f + 900.0f * unit(random_);
        card.position = {(unit(random_) - 0.5f) * 200.0f, -150.0f};
        // The angle is measured from straight up, hence sine for x and cosine for y: 60 degrees at
        // 1000 units a second gives 866 across and 500 up.
        card.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
        card.spin = (unit(random_) - 0.5f) * 900.0f;
        card.angle = unit(random_) * 360.0f;
        card.flutter = unit(random_) * 6.28f;
        card.image->gameObject().SetActive(true);
    }
}

int PanelConfetti::flying() const {
    int n = 0;
    for (const Card& card : cards_) n += card.image->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void PanelConfetti::Update() {
    const float dt = engine::GameTime().unscaledDeltaTime();
    age_ += dt;
    for (Card& card : cards_) {
        engine::SceneObject& piece = card.image->gameObject();
        if (!piece.activeSelf()) continue;
        // Air drag keeps falling cards slow; the sway makes them flutter.
        card.velocity.y -= kGravity * dt;
        // The exponential keeps drag independent of frame rate: two steps of 0.05 s multiply to
        // the same 0.85 or so as one step of 0.1 s.
        card.velocity *= std::exp(-1.6f * dt);
        card.position += card.velocity * dt;
        card.angle += card.spin * dt;
        // Sway goes into the drawn place only, not into card.position, so it swings around the
        // path without adding up.
        const float sway = 40.0f * std::sin(age_ * 5.0f + card.flutter);
        auto& rect = static_cast<engine::RectTransform&>(piece.transform());
        rect.SetAnchoredPosition(card.position + glm::vec2(sway, 0.0f));
        rect.SetLocalRotation(glm::angleAxis(glm::radians(card.angle), glm::vec3(0, 0, 1)));
        if (age_ > seconds) piece.SetActive(false);
    }
}

}  // namespace game
