#pragma once
// The virtual-camera blender. It sits on the object of the real Camera and, after every frame's
// updates (LateUpdate), moves that object and sets the camera's field of view to the live virtual
// camera. When the live virtual camera changes it blends from the view as it was (also a view in the
// middle of another blend) to the new one, over the default blend: a curve and a duration in
// seconds of game time. The first live camera, and any change with a Cut blend or a time of 0, is
// taken at once.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

template <class T>
class FieldList;

enum class BlendStyle : int {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
};
constexpr int EnumValueCount(BlendStyle) {
    return 7;
}  // content files give 0..6

struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    CameraBlendDefinition() = default;
    CameraBlendDefinition(BlendStyle s, float t) : style(s), time(t) {}
    // The blend weight (0 = old view, 1 = new view) at `t` = elapsed / time, t in 0..1.
    float Evaluate(float t) const;

    static void DeclareFields(FieldList<CameraBlendDefinition>& f);
};

class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;  // content field "defaultBlend": {"style": 1, "time": 2}

    static void DeclareFields(FieldList<CameraBrain>& f);

    void SetDefaultBlend(const CameraBlendDefinition& blend) { defaultBlend = blend; }
    void SetDefaultBlend(BlendStyle style, float seconds) { defaultBlend = {style, seconds}; }

    // The live virtual camera (the blend's target while blending), or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blending_; }
    // 0..1 of the current blend's time (1 when not blending).
    float BlendProgress() const;
    // The view last applied to the camera.
    const CameraState& CurrentState() const { return current_; }

    // Runs the choice and the blend for `dt` seconds and applies the view (LateUpdate does this with
    // the frame time).
    void ManualUpdate(float dt);

    void LateUpdate() override;

private:
    VirtualCamera* ChooseLive() const;
    void Apply(const CameraState& state);

    Ref<VirtualCamera> live_;
    CameraState from_;
    CameraState current_;
    CameraBlendDefinition blend_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool hasView_ = false;
};

}  // namespace engine
