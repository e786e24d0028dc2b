/*
 * Moves its object and the Camera on it to the virtual camera with the highest priority, once per
 * frame in LateUpdate. ManualUpdate chooses the camera, starts a blend when the choice changed,
 * then applies either the target view or a mix of the stored start view and the target. Every
 * applied view is kept in current_, and the next blend starts from there.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {

// A cubic that is flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float CameraBlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
            return Smooth(t);
        case BlendStyle::EaseIn:
            return t * t;  // slow start
        case BlendStyle::EaseOut:
            return 1.0f - (1 - t) * (1 - t);  // slow end
        case BlendStyle::HardIn:
            return t * t * t;
        case BlendStyle::HardOut:
            return 1.0f - (1 - t) * (1 - t) * (1 - t);
    }
    return t;
}

void CameraBlendDefinition::DeclareFields(FieldList<CameraBlendDefinition>& f) {
    f.Field("style", &CameraBlendDefinition::style);
    f.Field("time", &CameraBlendDefinition::time);
}

void CameraBrain::DeclareFields(FieldList<CameraBrain>& f) {
    f.Field("defaultBlend", &CameraBrain::defaultBlend);
}

float CameraBrain::BlendProgress() const {
    if (!blending_ || blend_.time <= 0.0f) return 1.0f;
    return std::clamp(elapsed_ / blend_.time, 0.0f, 1.0f);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    const RenderRegistry* registry = scene().engine().GetService<RenderRegistry>();
    if (!registry) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : registry->virtualCameras.items) {
        // Equal priorities go to the larger activation value; if that ties too, the one met first
        // in the registry stays.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

void CameraBrain::Apply(const CameraState& state) {
    current_ = state;
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (Camera* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* chosen = ChooseLive();
    if (!chosen) {
        // hasView_ is left set, so a virtual camera that appears later blends from the last
        // applied view instead of cutting.
        live_.reset();
        blending_ = false;
        return;  // nothing to show: the camera stays where it is
    }
    if (chosen != live_.get()) {
        const bool first = !hasView_;
        live_ = Ref<VirtualCamera>(chosen);
        if (first || defaultBlend.style == BlendStyle::Cut || defaultBlend.time <= 0.0f) {
            blending_ = false;
        } else {
            // From the view as it is now, also when that is halfway through another blend.
            from_ = current_;
            // A copy, so changing defaultBlend halfway does not disturb the running blend.
            blend_ = defaultBlend;
            elapsed_ = 0.0f;
            blending_ = true;
            dt = 0.0f;  // the blend starts in this frame at its beginning
        }
    }
    // Read anew each frame, so a blend follows a target that moves, while from_ stays fixed.
    const CameraState target = chosen->State();
    if (!blending_) {
        Apply(target);
    } else {
        // A negative dt counts as zero, so a blend never runs backwards.
        elapsed_ += std::max(dt, 0.0f);
        const float t = blend_.time > 0.0f ? elapsed_ / blend_.time : 1.0f;
        // Frame times summed in floats fall a hair short of the blend time: within 0.1 ms is done.
        if (elapsed_ >= blend_.time - 1e-4f || t >= 1.0f) {
            blending_ = false;
            Apply(target);
        } else {
            // With a 2 second EaseInOut, 0.5 s elapsed gives t = 0.25 and w = 0.156, so the view
            // has covered about 16% of the way.
            const float w = blend_.Evaluate(t);
            CameraState s;
            s.position = glm::mix(from_.position, target.position, w);
            s.rotation = glm::slerp(from_.rotation, target.rotation, w);
            s.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w;
            Apply(s);
        }
    }
    hasView_ = true;
}

void CameraBrain::LateUpdate() {
    ManualUpdate(scene().engine().time().deltaTime());
}

}  // namespace engine
