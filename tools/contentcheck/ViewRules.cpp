/*
 * Checks that a player can read each stage on a phone: a person at the target and the digits on it
 * must be tall enough in pixels. CheckViews sorts the targets by z, pairs them by index with the
 * stage cameras and builds a View for each pair. The View projects two world points and gives
 * their distance up the screen, which is held against the least sizes.
 */
#include "tools/contentcheck/ViewRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/LevelItem.h"
#include "game/crowd/DyeDoor.h"
#include "game/crowd/Targe.h"
#include "tools/contentcheck/Pointers.h"

namespace tools {

namespace {

// The phone the readability rule is reckoned on, in pixels.
constexpr float kPhoneWidth = 540.0f;
constexpr float kPhoneHeight = 960.0f;
constexpr float kPersonHeight = 1.1f;  // a person on the first stage, feet to head (its capsule), metres
constexpr float kLeastPersonPixels = 12.0f;
constexpr float kDigitShare = 0.73f;  // a digit's height, as a share of the font's em
constexpr float kLeastDigitPixels = 24.0f;

// Rounds to one decimal for the messages, 23.46 to "23.5"; the checks compare the unrounded
// values.
std::string Str(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 10.0f) / 10.0f);
    return text;
}

struct View {
    glm::mat4 project;
    glm::vec3 up;
    // Pixels on the phone's screen between two world points, up the screen.
    float Pixels(const glm::vec3& low, const glm::vec3& high) const {
        const glm::vec4 a = project * glm::vec4(low, 1.0f);
        const glm::vec4 b = project * glm::vec4(high, 1.0f);
        // A point that is not in front of the camera counts as 0 pixels, which is below both least
        // sizes, so it is reported and not passed over.
        if (a.w <= 0 || b.w <= 0) return 0.0f;
        // The screen spans 2 units from -1 to 1, hence the half: a difference of 0.05 gives 0.05 *
        // 0.5 * 960 = 24 pixels.
        return std::abs(b.y / b.w - a.y / a.w) * 0.5f * kPhoneHeight;
    }
};

// The camera must carry a VirtualCamera; CheckViews skips those without one before it calls this.
View ViewOf(const engine::SceneObject& camera) {
    engine::CameraDesc desc;
    desc.position = camera.transform().position();
    desc.rotation = camera.transform().rotation();
    desc.fovY = camera.GetComponent<engine::VirtualCamera>()->fieldOfView;
    return {engine::ProjectionMatrix(desc, kPhoneWidth / kPhoneHeight) * engine::ViewMatrix(desc),
            camera.transform().up()};
}

}  // namespace

void CheckViews(engine::SceneObject& root, const std::string& file, const nlohmann::json& json,
                engine::ContentErrors& errors) {
    const auto* item = root.GetComponent<game::LevelItem>();
    if (!item || item->cameraContainer.size() < 2) return;
    const Pointers at(json, root);
    const std::string itemAt = at.Component(root, "LevelItem");
    std::vector<game::Targe*> targets = root.GetComponentsInChildren<game::Targe>(true);
    // Cameras and targets are matched by index alone, so the targets have to run in the order of
    // the course, along z, as the cameras do.
    std::sort(targets.begin(), targets.end(), [](game::Targe* a, game::Targe* b) {
        return a->transform().position().z < b->transform().position().z;
    });

    // Each stage camera at rest watches its target: the crowd piles up there, and its number is what
    // the player reads.
    const size_t stages = std::min(item->cameraContainer.size() - 1, targets.size());
    for (size_t i = 0; i < stages; ++i) {
        const engine::SceneObject* camera = item->cameraContainer[i];
        if (!camera || !camera->GetComponent<engine::VirtualCamera>()) continue;
        const View view = ViewOf(*camera);
        const game::Targe& target = *targets[i];
        const std::string where = "target '" + target.gameObject().name() + "' in camera '" + camera->name() +
                                  "' at " + Str(kPhoneWidth) + "x" + Str(kPhoneHeight);
        // A person standing against the target's near face.
        glm::vec3 feet = target.transform().position();
        // Without a collider the person stands at the target's own z.
        if (const auto* c = target.gameObject().GetComponent<engine::Collider>()) feet.z = c->bounds().min.z;
        feet.y = 0.0f;
        // The person is measured along the world's up, so a camera that looks down steeply sees
        // them shortened.
        const float person = view.Pixels(feet, feet + glm::vec3(0.0f, kPersonHeight, 0.0f));
        if (person < kLeastPersonPixels)
            errors.Add(file, itemAt + "/cameraContainer/" + std::to_string(i),
                       "expected a person at least " + Str(kLeastPersonPixels) + " px tall at " + where +
                           ", got " + Str(person) + " px: bring the camera closer or narrow its view");
        for (const engine::TextMesh* label :
             target.gameObject().GetComponentsInChildren<engine::TextMesh>(true)) {
            const glm::vec3 p = label->transform().position();
            // Half a digit's height along the camera's up, so the label's own tilt does not count:
            // size 2 gives 2 * 0.73 * 0.5 = 0.73 to either side of the label's position.
            const glm::vec3 half = view.up * (label->size * kDigitShare * 0.5f);
            const float digits = view.Pixels(p - half, p + half);
            if (digits < kLeastDigitPixels)
                errors.Add(file, at.Of(label->gameObject()),
                           "expected the digits of " + where + " at least " + Str(kLeastDigitPixels) +
                               " px tall, got " + Str(digits) + " px: a bigger label or a closer camera");
        }
    }
}

}  // namespace tools
