#pragma once
// A shower of confetti over a panel: each time the panel shows, `pieces` little coloured cards burst up
// from below the middle, spin, flutter and fall out of the picture over a few seconds. The cards are
// made once, when the component is created, and only moved afterwards.
//
//     { "type": "PanelConfetti", "pieces": 70 }   on a full-panel rect that takes no presses
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Image;
template <class T>
class FieldList;
}  // namespace engine

namespace game {

class PanelConfetti : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<PanelConfetti>& f);

    int pieces = 70;
    float seconds = 3.0f;  // until the last card has fallen out

    int flying() const;  // cards in the picture

    static constexpr float kGravity = 1400.0f;  // canvas units per second squared

private:
    void Create() override;
    void OnEnable() override;
    void Update() override;

    struct Card {
        engine::Image* image = nullptr;
        glm::vec2 position{0.0f}, velocity{0.0f};
        float spin = 0.0f, angle = 0.0f, flutter = 0.0f;
    };
    std::vector<Card> cards_;
    std::mt19937 random_{7};
    float age_ = 0.0f;
};

}  // namespace game
