#pragma once
// The render module: its component types and its services.
#include <string>

namespace engine {

class ComponentRegistry;
class Engine;

enum class RenderBackend {
    None,       // --no-render: no device; the components still run
    Offscreen,  // headless: SDL's offscreen driver, same pictures as a window
    Window,     // a window on the screen
};

struct RenderOptions {
    RenderBackend backend = RenderBackend::Window;
    int width = 540;   // pixels
    int height = 960;  // pixels
    std::string title = "Crowdburst";
    bool vsync = true;
    int msaa = 4;
};

// "MeshRenderer", "SkinnedMeshRenderer", "Camera", "VirtualCamera", "CameraBrain", "ParticleSystem",
// "Animator", "NoiseDeformer", "RippleDeformer", "TextMesh", "BlobShadowRenderer", "SpriteRenderer".
void RegisterRenderComponents(ComponentRegistry& registry);

// Adds the Screen size (set to the options' size), the RenderRegistry and the RenderService (with a
// device unless the backend is None; a device that cannot be created is logged and the run goes on
// without drawing). When a Content service is installed, registers the material and sprite loaders
// and the generated art in its asset database, so install Content first.
void InstallRender(Engine& engine, const RenderOptions& options = {});

}  // namespace engine
