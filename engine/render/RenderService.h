#pragma once
// The render service: at the frame's render phase it builds one DrawList from the active visual
// components (the main camera, light, sky, mesh renderers, blob shadows, sprites, particles and 3-D
// labels), lets the UI layer add its part through the UI drawer (world-space UI images, then the
// screen UI) and hands the list to the RenderDevice. The UI layer sits above this one: render knows
// nothing of canvases or images.
// Meshes and shadows wholly outside the camera's view are left out.
// Meshes go into the list in activation order; the device groups them into one instanced draw per
// mesh, texture and deformer kind. Without a device (--no-render) it draws nothing; the components
// still run, and BuildDrawList still works (meshes and sprites then get ids of the service's own, so
// lists can be inspected in tests).
//
// At the end of the frame it saves requested screenshots (ScreenCapture) from the frame just drawn.
// A steady scene allocates nothing per frame once the lists have grown to their size.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Engine;
class Mesh;
class Sprite;
class Scene;

// The part of the world a camera sees: what lies wholly outside it is left out of the draw list.
class ViewVolume {
public:
    ViewVolume(const CameraDesc& camera, float aspect);
    // Whether any of the sphere is inside.
    bool Sees(const glm::vec3& centre, float radius) const;

private:
    glm::vec4 planes_[6];
};

class RenderService : public Service {
public:
    // `device` may be null: no drawing.
    RenderService(Engine& engine, std::unique_ptr<RenderDevice> device);
    ~RenderService() override;

    static RenderService* Get();  // the running engine's, or nullptr

    RenderDevice* device() const { return device_.get(); }

    // Adds the UI to a list after the scene (the UI layer sets this: AttachUiDrawer).
    using UiDrawer = std::function<void(Scene& scene, RenderService& render, DrawList& list)>;
    void SetUiDrawer(UiDrawer drawer) { uiDrawer_ = std::move(drawer); }

    // GPU handles of assets, uploaded on first use (local ids without a device). Null gives none.
    MeshId MeshOf(const Mesh* mesh);
    TextureId TextureOf(const Sprite* sprite);
    // Text size in pixels for the UI (an estimate without a device).
    glm::vec2 MeasureText(std::string_view text, float pixelSize, bool bold = false);

    // Fills `list` from the scene (cleared first).
    void BuildDrawList(Scene& scene, DrawList& list);
    // The list of the last frame.
    const DrawList& lastList() const { return list_; }
    int framesDrawn() const { return framesDrawn_; }
    // Wall-clock seconds this frame's Render took (building the draw list, drawing, presenting).
    double lastRenderSeconds() const { return lastRenderSeconds_; }

    // Saves the frame drawn in this frame to `path` at the end of the frame (parent folders are
    // created). Several requests in one frame each get the same picture.
    void RequestCapture(std::string path);
    // Also saves a frame every `seconds` of unscaled time into `dir` as frame_<n>.png
    // (n = the frame count, six digits). seconds <= 0 turns it off.
    void CaptureEvery(float seconds, std::string dir);
    // Saves the last drawn frame now (drawing the scene first when this frame was not drawn); false
    // (with a log line) without a device or on a write error.
    bool SaveLastFrame(const std::string& path);

    // Headless runs that only want pictures: when on, a frame is drawn only when a capture is due
    // (RequestCapture, CaptureEvery, SaveLastFrame); the components still run every frame.
    void SetDrawOnlyForCaptures(bool on) { drawOnlyForCaptures_ = on; }
    bool drawOnlyForCaptures() const { return drawOnlyForCaptures_; }
    // Builds and draws the scene now (no present); false without a device.
    bool DrawNow(Scene& scene);

    void Render(Scene& scene) override;
    void EndFrame(Scene& scene) override;

private:
    void SyncScreenSize();
    float Aspect() const;  // of the picture drawn (or of the screen without a device)
    void AddMeshes(DrawList& list, const ViewVolume& view);
    void AddShadows(DrawList& list, const ViewVolume& view);
    void AddSprites(DrawList& list);
    void AddParticles(DrawList& list);
    void AddLabels(DrawList& list);

    Engine* engine_;
    std::unique_ptr<RenderDevice> device_;
    DrawList list_;
    UiDrawer uiDrawer_;
    std::unordered_map<const Mesh*, MeshId> meshIds_;
    std::unordered_map<const Sprite*, TextureId> textureIds_;
    std::uint32_t nextLocalId_ = 0;
    std::vector<std::string> captures_;
    float captureEvery_ = 0.0f;
    std::string captureDir_;
    double nextCaptureAt_ = 0.0;
    int framesDrawn_ = 0;
    double lastRenderSeconds_ = 0;
    long lastDrawnFrame_ = -1;
    bool drawOnlyForCaptures_ = false;
    bool warnedNoCamera_ = false;
    // A window skips a frame that would show the same picture as the one on screen (see Render).
    bool window_ = false;             // drawing into a shown window (set by SyncScreenSize)
    std::uint64_t shownPicture_ = 0;  // the fingerprint of the picture last presented
    double shownAt_ = -1e9;           // unscaled seconds when it was presented
    int framesSkipped_ = 0;

    double idleDrawRate_ = 0;  // pictures a second at most while the game idles (0: every frame)

public:
    // Frames a window did not draw because the picture had not changed or the game idles.
    int framesSkipped() const { return framesSkipped_; }
    // While the game waits with only slow ambient motion on the screen (a menu, a start gate), it may
    // ask a window to draw at most `picturesPerSecond` pictures a second; 0 draws every frame again.
    void SetIdleDrawRate(double picturesPerSecond) { idleDrawRate_ = picturesPerSecond; }
    double idleDrawRate() const { return idleDrawRate_; }
    // However still the picture, a window draws it again this often (seconds), in case the window
    // system lost its contents.
    static constexpr double kRedrawStillEvery = 0.5;
};

}  // namespace engine
