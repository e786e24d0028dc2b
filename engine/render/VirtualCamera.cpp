/*
 * Lists the camera in the RenderRegistry while enabled, and builds a CameraState from the current
 * transform on each State call.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/content/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void VirtualCamera::DeclareFields(FieldList<VirtualCamera>& f) {
    f.Field("priority", &VirtualCamera::priority);
    f.Field("fieldOfView", &VirtualCamera::fieldOfView, Above(0).Below(180));
}

CameraState VirtualCamera::State() const {
    return {transform().position(), transform().rotation(), fieldOfView};
}

void VirtualCamera::OnEnable() {
    RenderRegistry& registry = RenderRegistry::Of(scene().engine());
    // A new number is taken on each enable, so switching a camera off and on makes it the latest
    // among equals.
    activation_ = registry.NextActivation();
    registry.virtualCameras.Add(this);
}

void VirtualCamera::OnDisable() {
    RenderRegistry::Of(scene().engine()).virtualCameras.Remove(this);
}

}  // namespace engine
