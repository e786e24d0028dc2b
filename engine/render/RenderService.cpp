#include "engine/render/RenderService.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <glm/gtc/constants.hpp>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/render/DrawListFingerprint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlobShadowRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NoiseDeformer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RippleDeformer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

RenderService::RenderService(Engine& engine, std::unique_ptr<RenderDevice> device)
    : engine_(&engine), device_(std::move(device)) {
    if (device_ && !device_->Available()) device_.reset();
}

RenderService::~RenderService() = default;

RenderService* RenderService::Get() {
    return Engine::HasCurrent() ? Engine::Current().GetService<RenderService>() : nullptr;
}

MeshId RenderService::MeshOf(const Mesh* mesh) {
    if (!mesh) return {};
    if (auto it = meshIds_.find(mesh); it != meshIds_.end()) return it->second;
    MeshId id;
    if (device_)
        id = device_->CreateMesh(mesh->data());
    else
        id.value = ++nextLocalId_;
    meshIds_.emplace(mesh, id);
    return id;
}

TextureId RenderService::TextureOf(const Sprite* sprite) {
    if (!sprite) return {};
    if (auto it = textureIds_.find(sprite); it != textureIds_.end()) return it->second;
    TextureId id;
    if (device_)
        id = device_->CreateTexture(sprite->image());
    else
        id.value = ++nextLocalId_;
    textureIds_.emplace(sprite, id);
    return id;
}

glm::vec2 RenderService::MeasureText(std::string_view text, float pixelSize, bool bold) {
    if (device_) return device_->MeasureText(text, pixelSize, bold);
    // Without fonts: an average glyph of 0.55 em, lines of 1.2 em.
    int lines = 1;
    size_t longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;  // count UTF-8 code points, not bytes
        }
    }
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * 0.55f * pixelSize, static_cast<float>(lines) * 1.2f * pixelSize};
}

ViewVolume::ViewVolume(const CameraDesc& camera, float aspect) {
    // The planes of the view's clip volume (x, y and z between -w and w), pointing inwards, normalised so
    // that a point's value is its distance in metres.
    const glm::mat4 m = glm::transpose(ProjectionMatrix(camera, aspect) * ViewMatrix(camera));
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = m[3] + m[i];
        planes_[2 * i + 1] = m[3] - m[i];
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool ViewVolume::Sees(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

float RenderService::Aspect() const {
    if (device_ && device_->Height() > 0) return static_cast<float>(device_->Width()) / device_->Height();
    const Screen& screen = Screen::Of(*engine_);
    return screen.pixelHeight() > 0 ? static_cast<float>(screen.pixelWidth()) / screen.pixelHeight() : 1.0f;
}

void RenderService::AddMeshes(DrawList& list, const ViewVolume& view) {
    const RenderRegistry* registry = engine_->GetService<RenderRegistry>();
    if (!registry) return;
    for (MeshRenderer* r : registry->renderers.items) {
        const Mesh* mesh = r->mesh.mesh;
        if (!mesh) continue;
        const glm::mat4& world = r->transform().localToWorldMatrix();
        // Meshes wholly outside the view are left out (a wobbling one may reach further than its vertices).
        if (!r->noise && !r->ripple) {
            const float scale = std::sqrt(std::max(
                {glm::dot(world[0], world[0]), glm::dot(world[1], world[1]), glm::dot(world[2], world[2])}));
            if (!view.Sees(glm::vec3(world * glm::vec4(mesh->centre(), 1.0f)), mesh->radius() * scale))
                continue;
        }
        // The coarsest version whose distance the mesh is beyond (each far version may have a farther one).
        const Mesh* drawn = mesh;
        if (mesh->far()) {
            const glm::vec3 away = glm::vec3(world[3]) - list.camera.position;
            const float distance2 = glm::dot(away, away);
            while (drawn->far() && distance2 > drawn->farDistance() * drawn->farDistance())
                drawn = drawn->far();
        }
        const MeshId id = MeshOf(drawn);
        if (!id) continue;
        MeshInstance inst;
        inst.mesh = id;
        inst.world = world;
        inst.color = r->DrawColor();
        inst.transparent = inst.color.a < 1.0f;
        if (const Material* m = r->sharedMaterial()) {
            inst.texture = TextureOf(m->texture);
            if (!m->fillProperty.empty()) {
                inst.fillLevel = m->FillFraction();
                inst.fillColor = m->fillColor;
                inst.fillBottom = mesh->bottom();
                inst.fillTop = mesh->top();
            }
        }
        if (const NoiseDeformer* n = r->noise) {
            inst.wobble = WobbleKind::Noise;
            inst.noise.frequency = n->scale;
            // The deformer's strength is the noise's amplitude; smooth noise spends most of its
            // time within half of it, so the device gets half as the largest displacement.
            inst.noise.strength = n->strength * 0.5f;
            inst.noise.phase = n->phase;
        } else if (const RippleDeformer* p = r->ripple) {
            inst.wobble = WobbleKind::Ripple;
            // The deformer's lengths are metres: divide the object's scale out, so a unit mesh
            // stretched into a 7 m door ripples with crests 2.2 m apart, not 2.2 door widths.
            const glm::vec3 axis = p->Axis();
            const glm::vec3 scale = glm::abs(r->transform().lossyScale());
            const glm::vec3 across = glm::vec3(1.0f) - axis * axis;
            const float inPlane = std::max(glm::dot(scale, across) * 0.5f, 1e-4f);
            const float along = std::max(glm::dot(scale, axis * axis), 1e-4f);
            inst.ripple.amplitude = p->amplitude / along;
            inst.ripple.amplitude2 = p->amplitude2 / along;
            inst.ripple.speed = p->speed;
            inst.ripple.radius = p->radius / inPlane;
            inst.ripple.phase = p->phase;
            inst.ripple.axis = axis;
        }
        list.meshes.push_back(inst);
    }
}

void RenderService::AddShadows(DrawList& list, const ViewVolume& view) {
    const RenderRegistry* registry = engine_->GetService<RenderRegistry>();
    if (!registry) return;
    for (BlobShadowRenderer* s : registry->shadows.items) {
        if (!s->HasVisibleCaster()) continue;
        const glm::vec3 p = s->transform().position();
        const glm::vec3 scale = s->transform().lossyScale();
        const float height = p.y - s->groundHeight;
        float fade = s->fadeHeight > 0.0f ? 1.0f - std::max(height, 0.0f) / s->fadeHeight : 1.0f;
        fade = std::clamp(fade, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        BlobShadow b;
        b.position = {p.x, s->groundHeight + 0.01f, p.z};
        b.radius = s->size * std::max(std::abs(scale.x), std::abs(scale.z));
        b.opacity = s->opacity * fade;
        if (b.radius > 0.0f && view.Sees(b.position, b.radius)) list.shadows.push_back(b);
    }
}

void RenderService::AddSprites(DrawList& list) {
    const RenderRegistry* registry = engine_->GetService<RenderRegistry>();
    if (!registry) return;
    for (SpriteRenderer* s : registry->sprites.items) {
        if (s->color.a <= 0.0f) continue;
        WorldImage img;
        img.world =
            s->transform().localToWorldMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(s->size, 1.0f));
        img.sprite = TextureOf(s->sprite);
        img.color = s->color;
        list.images.push_back(img);
    }
}

void RenderService::AddParticles(DrawList& list) {
    const RenderRegistry* registry = engine_->GetService<RenderRegistry>();
    if (!registry) return;
    for (ParticleSystem* ps : registry->particles.items) {
        const TextureId sprite = TextureOf(ps->sprite);
        for (const ParticleSystem::Live& p : ps->particles()) {
            Particle out;
            out.position = p.position;
            out.size = ps->SizeOf(p);
            out.color = ps->ColorOf(p);
            out.sprite = sprite;
            out.rotation = p.spin * p.age;
            list.particles.push_back(out);
        }
    }
}

void RenderService::AddLabels(DrawList& list) {
    const RenderRegistry* registry = engine_->GetService<RenderRegistry>();
    if (!registry) return;
    const glm::vec3 viewForward = list.camera.rotation * glm::vec3(0, 0, 1);
    for (TextMesh* t : registry->labels.items) {
        if (t->text.empty()) continue;
        const glm::vec3 scale = t->transform().lossyScale();
        const float size = t->size * std::abs(scale.y);
        if (size <= 1e-4f) continue;
        TextLabel3D& label = list.labels.emplace_back();
        label.position = t->transform().position();
        label.faceCamera = t->faceCamera;
        label.rotation = t->transform().rotation();
        // A sign seen from behind would read mirrored: turn it about its up axis to face the view.
        // (A billboard that points its forward back at the camera is read the right way round.)
        if (!t->faceCamera && glm::dot(label.rotation * glm::vec3(0, 0, 1), viewForward) < 0.0f)
            label.rotation = label.rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
        label.text = t->text;
        label.size = size;
        label.color = t->color;
        label.outlineColor = t->outline > 0.0f ? t->outlineColor : glm::vec4(0.0f);
        label.outline = t->outline;
        label.bold = t->bold;
    }
}

void RenderService::BuildDrawList(Scene& scene, DrawList& list) {
    list.Clear();
    if (const Camera* camera = Camera::main()) {
        list.camera = camera->Desc();
        list.sky = camera->Sky();
    } else {
        list.camera = CameraDesc{};
        list.sky = SkyDesc{};
    }
    list.light = LightDesc{};
    const ViewVolume view(list.camera, Aspect());
    AddMeshes(list, view);
    AddShadows(list, view);
    AddSprites(list);
    AddParticles(list);
    AddLabels(list);
    if (uiDrawer_) uiDrawer_(scene, *this, list);
}

void RenderService::SyncScreenSize() {
    Screen& screen = Screen::Of(*engine_);
    if (!device_) return;
    SDL_Window* window = device_->Window();
    const bool shown =
        window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0 &&
        std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") != "offscreen";
    window_ = shown;
    if (shown) {
        // A window: its drawable size is the screen (it may have been resized). The renderer follows the
        // drawable by itself; resizing the device here would set the window's size in points to a size in
        // pixels, and a hi-DPI window would grow by its scale at every resize.
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w > 0 && h > 0) screen.Set(w, h);
    } else if (screen.pixelWidth() != device_->Width() || screen.pixelHeight() != device_->Height()) {
        // Headless: the size the run asked for is the surface's size.
        device_->Resize(screen.pixelWidth(), screen.pixelHeight());
    }
}

bool RenderService::DrawNow(Scene& scene) {
    if (!device_) return false;
    BuildDrawList(scene, list_);
    device_->Render(list_);
    ++framesDrawn_;
    lastDrawnFrame_ = engine_->time().frameCount();
    return true;
}

void RenderService::Render(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    struct Timed {
        std::chrono::steady_clock::time_point start;
        double& seconds;
        ~Timed() {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } timed{start, lastRenderSeconds_};
    SyncScreenSize();
    const double now = engine_->time().unscaledTime();
    if (captureEvery_ > 0.0f && !captureDir_.empty() && now >= nextCaptureAt_) {
        // One picture per interval: after a long frame the next one is due at the first interval mark
        // still ahead, instead of one picture a frame until the schedule has caught up.
        nextCaptureAt_ += captureEvery_ * (std::floor((now - nextCaptureAt_) / captureEvery_) + 1.0);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", engine_->time().frameCount());
        captures_.push_back((std::filesystem::path(captureDir_) / name).string());
    }
    if (!device_) return;
    if (drawOnlyForCaptures_ && captures_.empty()) return;
    if (!Camera::main() && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        Log::Warning("render", "render: no active camera; drawing from the default view");
    }
    if (window_ && captures_.empty()) {
        // A window idle on a still picture (a menu, a paused game) costs little: a frame that would
        // show what is already on the screen is neither drawn nor presented, and while the game says it
        // idles the pictures come at its idle rate.
        BuildDrawList(scene, list_);
        const std::uint64_t picture =
            Fingerprint(list_) ^ (std::uint64_t(device_->Width()) << 32) ^ std::uint64_t(device_->Height());
        const bool still = picture == shownPicture_ && now - shownAt_ < kRedrawStillEvery;
        const bool idleSoon = idleDrawRate_ > 0 && now - shownAt_ < 1.0 / idleDrawRate_;
        if (still || idleSoon) {
            ++framesSkipped_;
            return;
        }
        shownPicture_ = picture;
        shownAt_ = now;
        device_->Render(list_);
        ++framesDrawn_;
        lastDrawnFrame_ = engine_->time().frameCount();
        device_->Present();
        return;
    }
    DrawNow(scene);
    device_->Present();
}

void RenderService::RequestCapture(std::string path) {
    captures_.push_back(std::move(path));
}

void RenderService::CaptureEvery(float seconds, std::string dir) {
    captureEvery_ = seconds;
    captureDir_ = std::move(dir);
    nextCaptureAt_ = engine_->time().unscaledTime();
}

bool RenderService::SaveLastFrame(const std::string& path) {
    if (!device_) {
        Log::Warning("render", "render: no screenshot " + path + ": this run draws nothing (--no-render)");
        return false;
    }
    if (lastDrawnFrame_ != engine_->time().frameCount()) DrawNow(engine_->scene());
    const std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Warning("render",
                     "render: no screenshot " + path + ": cannot create its folder (" + ec.message() + ")");
        return false;
    }
    if (!device_->SavePng(path)) {
        Log::Warning("render", "render: no screenshot " + path + ": the file cannot be written");
        return false;
    }
    Log::Debug("render", "render: screenshot " + path);
    return true;
}

void RenderService::EndFrame(Scene& /*scene*/) {
    if (captures_.empty()) return;
    for (const std::string& path : captures_) SaveLastFrame(path);
    captures_.clear();
}

}  // namespace engine
