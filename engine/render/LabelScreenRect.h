#pragma once
// Where a 3-D label (TextMesh) lands on a camera's screen: the pixel rectangle (bottom-left origin, as
// Camera's screen points) around its text as the renderer lays it out — centred on the label's
// position, its em scaled by the object's scale, turned to the camera or standing as a sign.
#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class TextMesh;

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    // The area two rectangles share, square pixels (0 when they do not overlap).
    float OverlapArea(const ScreenRect& other) const;
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    glm::vec2 halfSize() const { return (max - min) * 0.5f; }
};

// The label's rectangle where it stands; nullopt for an empty or vanished label, or one with a corner
// behind the camera.
std::optional<ScreenRect> LabelScreenRect(const Camera& camera, const TextMesh& label);
// The same label as if it stood at `position` (world).
std::optional<ScreenRect> LabelScreenRectAt(const Camera& camera, const TextMesh& label,
                                            const glm::vec3& position);

}  // namespace engine
