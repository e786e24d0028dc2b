/*
 * Wires rendering into an engine: one function ties component type names to their classes, the
 * other sets up the services that draw them. Setup runs from the screen size through the component
 * registry, the asset loaders and the optional device to the render service, which takes the
 * device over. A null device is a normal result, and the service is added all the same.
 */
#include "engine/render/RenderModule.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadowRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/GeneratedArt.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseDeformer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderService.h"
#include "engine/render/RippleDeformer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<VirtualCamera>("VirtualCamera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Animator>("Animator");
    registry.Register<NoiseDeformer>("NoiseDeformer");
    registry.Register<RippleDeformer>("RippleDeformer");
    registry.Register<TextMesh>("TextMesh");
    registry.Register<BlobShadowRenderer>("BlobShadowRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
}

void InstallRender(Engine& engine, const RenderOptions& options) {
    Screen::Of(engine).Set(options.width, options.height);
    // Called for its effect of creating the registry: RenderService looks it up with GetService
    // and adds no meshes, shadows, sprites, particles or labels when it is absent.
    RenderRegistry::Of(engine);

    if (Content* content = engine.GetService<Content>()) {
        RegisterMaterialLoader(content->assets());
        RegisterSpriteLoader(content->assets());
        RegisterGeneratedArt(content->assets());
    }

    std::unique_ptr<RenderDevice> device;
    if (options.backend != RenderBackend::None) {
        RenderDeviceOptions d;
        d.width = options.width;
        d.height = options.height;
        // Offscreen still asks for a device; only None skips this block and leaves the pointer
        // null.
        d.headless = options.backend == RenderBackend::Offscreen;
        d.title = options.title;
        d.vsync = options.vsync;
        d.msaa = options.msaa;
        d.log = [](std::string_view line) { Log::Warning("render", line); };
        device = RenderDevice::Create(d);
        if (device)
            Log::Debug("render", "render: " + device->Describe());
        else
            Log::Debug("render", "render: running without drawing");
    }
    // Ownership of the device passes to the service here and the local pointer is null afterwards,
    // so the Describe call has to come earlier.
    engine.AddService(std::make_unique<RenderService>(engine, std::move(device)));
}

}  // namespace engine
