/*
 * Turns a DrawList into a picture in an off-screen target and shows that target in the window.
 * Create must succeed first; after that Render draws the sky, meshes, sprites, labels and UI in a
 * fixed order, and Present copies the result to the window or ReadPixels fetches it. The passes
 * share one FrameContext holding the camera matrices and the statistics. Labels and UI elements
 * are turned into quads in one batch, which is cleared and drawn once for the 3-D text and once
 * for the screen overlay.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

// A failed Init destroys the half-built renderer on return, so the caller gets either a working
// one or nullptr.
std::unique_ptr<GlRenderer> GlRenderer::Create(const RenderDeviceOptions& options) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(options));
    if (!renderer->Init(options)) return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(const RenderDeviceOptions& options) : log_(options.log) {}

// Members are destroyed after this body runs and delete their GL objects then, which needs the
// right context current. The pointer is null when Init stopped before making a context.
GlRenderer::~GlRenderer() {
    if (context_) context_->MakeCurrent();
}

bool GlRenderer::Init(const RenderDeviceOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        log_.Line("cannot open a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                  " surface");
        return false;
    }
    context_ = GlContext::Create(options, log_);
    if (!context_) return false;
    const char* prefix = context_->ShaderPrefix();
    if (!sky_.Init(prefix, log_) || !meshPass_.Init(prefix, log_) || !sprites_.Init(prefix, log_) ||
        !quads_.Init(prefix, log_))
        return false;
    textures_.CreateBuiltins();
    fonts_ = std::make_unique<FontSet>(log_);

    // On scaled displays the drawable can have more pixels than the window size asked for, so a
    // window's own answer wins unless it is empty.
    int width = options.width, height = options.height;
    if (!context_->Headless()) {
        const glm::ivec2 drawable = context_->DrawableSize();
        if (drawable.x > 0 && drawable.y > 0) width = drawable.x, height = drawable.y;
    }
    samples_ = std::max(options.msaa, 1);
    if (!target_.Resize(width, height, samples_)) {
        // Some drivers refuse multisampled buffers of some sizes: fall back to plain ones.
        if (samples_ <= 1 || !target_.Resize(width, height, 1)) {
            log_.Line("cannot create the " + std::to_string(width) + "x" + std::to_string(height) +
                      " frame buffers");
            return false;
        }
        // Remembered so that later resizes ask for plain buffers straight away instead of
        // repeating the refused request.
        samples_ = 1;
    }
    CheckErrors("starting");
    return true;
}

// Asks the target rather than samples_, because a resize can fall back to single sampling without
// changing samples_.
std::string GlRenderer::Describe() const {
    const int samples = target_.Samples();
    return context_->Describe() + (samples > 1 ? ", " + std::to_string(samples) + "x MSAA" : ", no MSAA");
}

MeshId GlRenderer::CreateMesh(const MeshData& mesh) {
    // GL calls act on whichever context is current on the thread, so it is selected before the
    // store touches GL.
    context_->MakeCurrent();
    return meshes_.Create(mesh);
}

void GlRenderer::DestroyMesh(MeshId mesh) {
    context_->MakeCurrent();
    meshes_.Destroy(mesh);
}

TextureId GlRenderer::CreateTexture(const ImageData& image) {
    context_->MakeCurrent();
    return textures_.Create(image);
}

void GlRenderer::DestroyTexture(TextureId texture) {
    context_->MakeCurrent();
    textures_.Destroy(texture);
}

void GlRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a minimised window: keep the last size
    context_->MakeCurrent();
    if (!context_->Headless()) {
        context_->SetWindowSize(width, height);
        const glm::ivec2 drawable = context_->DrawableSize();
        if (drawable.x > 0 && drawable.y > 0) width = drawable.x, height = drawable.y;
    }
    // Recreating the buffers would discard the picture for nothing when the size is unchanged.
    if (width == target_.Width() && height == target_.Height()) return;
    if (!target_.Resize(width, height, samples_)) target_.Resize(width, height, 1);
}

// Picks up a drawable size that changed without a call to Resize. An empty drawable, as with a
// minimised window, keeps the old buffers.
void GlRenderer::FollowWindow() {
    if (context_->Headless()) return;
    const glm::ivec2 drawable = context_->DrawableSize();
    if (drawable.x <= 0 || drawable.y <= 0) return;
    if (drawable.x == target_.Width() && drawable.y == target_.Height()) return;
    if (!target_.Resize(drawable.x, drawable.y, samples_)) target_.Resize(drawable.x, drawable.y, 1);
}

// The order matters: opaque meshes lay down depth first, so the blended things drawn later can be
// hidden by them, and the UI comes last to cover the scene.
void GlRenderer::Render(const DrawList& list) {
    context_->MakeCurrent();
    FollowWindow();
    stats_ = RenderStats{};

    FrameContext frame;
    frame.list = &list;
    frame.width = target_.Width();
    frame.height = target_.Height();
    frame.view = ViewMatrix(list.camera);
    // The height cannot be zero here, since Init, Resize and FollowWindow all refuse sizes that
    // are not positive.
    frame.projection = ProjectionMatrix(list.camera, static_cast<float>(frame.width) / frame.height);
    frame.viewProjection = frame.projection * frame.view;
    frame.cameraPosition = list.camera.position;
    frame.cameraRight = list.camera.rotation * glm::vec3(1, 0, 0);
    frame.cameraUp = list.camera.rotation * glm::vec3(0, 1, 0);
    frame.cameraForward = list.camera.rotation * glm::vec3(0, 0, 1);
    frame.stats = &stats_;

    target_.BindForScene();
    // glClear obeys the depth mask, so with writes off the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(list.sky.bottom.r, list.sky.bottom.g, list.sky.bottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    sky_.Draw(frame);
    meshPass_.Draw(frame, meshes_, textures_, false);
    sprites_.DrawShadows(frame);
    meshPass_.Draw(frame, meshes_, textures_, true);
    sprites_.DrawImages(frame, textures_);
    sprites_.DrawParticles(frame, textures_);

    // 3-D labels: blended, depth tested, not written.
    quads_.Clear();
    AddLabels(frame);
    // Set in full because the passes before this leave their own state behind. With culling off a
    // label with a fixed rotation can be seen from both sides.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quads_.Draw(frame.viewProjection, *fonts_, textures_.White(), stats_);

    // The UI on top: pixels with y down.
    quads_.Clear();
    AddUi(list);
    glDisable(GL_DEPTH_TEST);
    // Passing the height as bottom and 0 as top flips the y axis, so (0, 0) is the top left pixel.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(frame.width),
                                        static_cast<float>(frame.height), 0.0f, -1.0f, 1.0f);
    quads_.Draw(pixels, *fonts_, textures_.White(), stats_);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Comes after the last draw, so that the resolved picture includes the UI.
    target_.Resolve();
    CheckErrors("drawing a frame");
}

void GlRenderer::CheckErrors(const char* where) {
    // One line for the first fault of the run: a driver that rejects something every frame
    // should not flood the log.
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    // The first code is kept for the message. The loop below then empties the queue, so that old
    // errors are not blamed on the next place that checks.
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", error);
    while (glGetError() != GL_NO_ERROR) {
    }
    if (errorReported_) return;
    errorReported_ = true;
    log_.Line(std::string("OpenGL error ") + code + " while " + where + " (further errors are not reported)");
}

// Lays each label out at the font's base size in a box centred on the origin, then scales and
// turns the glyph corners into the world. Empty, sizeless or fully transparent labels are skipped.
void GlRenderer::AddLabels(const FrameContext& frame) {
    for (const TextLabel3D& label : frame.list->labels) {
        if (label.text.empty() || label.size <= 0.0f || label.color.a <= 0.0f) continue;
        FontFace& face = fonts_->Face(label.bold);
        const float base = static_cast<float>(FontFace::kBaseSize);
        // The gl:: prefix is needed because the member function of the same name would hide the
        // free one.
        const glm::vec2 size = gl::MeasureText(face, label.text, base);
        glyphs_.clear();
        LayoutText(face, label.text, base, -size * 0.5f, size, label.align, TextVAlign::Middle, glyphs_);
        const glm::vec3 right = label.faceCamera ? frame.cameraRight : label.rotation * glm::vec3(1, 0, 0);
        const glm::vec3 up = label.faceCamera ? frame.cameraUp : label.rotation * glm::vec3(0, 1, 0);
        // With a label size of 0.5, a run of base layout pixels becomes 0.5 world units long.
        const float metres = label.size / base;  // per layout pixel
        auto place = [&](glm::vec2 p) {
            // Layout y points down and world up points up, hence the minus.
            return label.position + right * (p.x * metres) - up * (p.y * metres);
        };
        for (const GlyphQuad& g : glyphs_) {
            const glm::vec3 corners[4] = {place(g.min), place({g.max.x, g.min.y}), place({g.min.x, g.max.y}),
                                          place(g.max)};
            // The flag is true just when bold has a face of its own. If Face hands back the
            // regular face for bold text, the glyphs are marked as regular.
            quads_.AddGlyph(label.bold && &face != &fonts_->Face(false), corners, g.atlasMin, g.atlasMax,
                            label.color, label.outlineColor, label.outline);
        }
    }
}

// Cuts the rect down to its filled part, splits it into one or nine cells, and adds a quad for
// each cell that still has an area. Cutting a cell also cuts its texture range, so a partly filled
// sprite is cropped and not squashed.
void GlRenderer::AddRect(const UiRect& rect) {
    const float fill = std::clamp(rect.fill, 0.0f, 1.0f);
    if (fill <= 0.0f || rect.color.a <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    // The shown part of the rect, in its own 0..1 coordinates (y down).
    glm::vec2 lo(0.0f), hi(1.0f);
    // A negative value means no radial cut. Otherwise the whole rect is sent, and the batch gets
    // the fraction together with each corner's place in the rect.
    float radial = -1.0f;
    if (rect.fillMode == FillMode::Horizontal) hi.x = fill;
    // y points down, so the bottom part stays: a fill of 0.25 starts at 0.75 and keeps the lowest
    // quarter.
    if (rect.fillMode == FillMode::Vertical) lo.y = 1.0f - fill;
    if (rect.fillMode == FillMode::Radial && fill < 1.0f) radial = fill;

    // Grid lines of the picture: the whole rect, or nine cells for a sliced sprite. `at` are
    // places in the rect, `uv` the matching places in the sprite.
    float atX[4] = {0, 1, 1, 1}, uvX[4] = {0, 1, 1, 1}, atY[4] = {0, 1, 1, 1}, uvY[4] = {0, 1, 1, 1};
    int cells = 1;
    const glm::ivec2 spriteSize = textures_.Size(rect.sprite);
    const bool sliced =
        spriteSize.x > 0 && spriteSize.y > 0 && glm::any(glm::greaterThan(rect.slice, glm::vec4(0)));
    if (sliced) {
        cells = 3;
        auto lines = [](float size, float sprite, float first, float last, float scale, float* at,
                        float* uv) {
            // Limits the borders to the sprite, so the first and last cells cannot overlap in the
            // texture.
            first = std::clamp(first, 0.0f, sprite);
            last = std::clamp(last, 0.0f, sprite - first);
            float a = first * scale, b = last * scale;
            // For a size of 30 with borders of 20 and 20, k is 0.75 and both become 15. The grid
            // is then 0, 0.5, 0.5, 1, and the loops below skip the empty middle cell.
            if (a + b > size) {  // a small rect: corners shrink together
                const float k = size / (a + b);
                a *= k;
                b *= k;
            }
            at[0] = 0.0f, at[1] = a / size, at[2] = 1.0f - b / size, at[3] = 1.0f;
            uv[0] = 0.0f, uv[1] = first / sprite, uv[2] = 1.0f - last / sprite, uv[3] = 1.0f;
        };
        const float scale = rect.sliceScale > 0.0f ? rect.sliceScale : 1.0f;
        // In slice, x and z are the borders across the width, y and w those down the height.
        lines(rect.size.x, static_cast<float>(spriteSize.x), rect.slice.x, rect.slice.z, scale, atX, uvX);
        lines(rect.size.y, static_cast<float>(spriteSize.y), rect.slice.y, rect.slice.w, scale, atY, uvY);
    }

    const glm::vec2 centre = rect.position + rect.size * 0.5f;
    const float angle = glm::radians(rect.rotation);
    const float c = std::cos(angle), s = std::sin(angle);
    // Maps a 0..1 place in the rect to pixels, turned about the rect's centre. The cut is made
    // before the turn, so a rotated bar still fills along its own axis.
    auto place = [&](glm::vec2 f) {
        const glm::vec2 p = rect.position + rect.size * f - centre;
        // y points down, so this turns clockwise on screen.
        return glm::vec3(centre + glm::vec2(p.x * c - p.y * s, p.x * s + p.y * c), 0.0f);
    };
    // Finds the texture coordinate for a place inside cell i. In the 100 pixel example, a cut at
    // 0.5 gives 0.25 + 0.42 / 0.84 * 0.5 = 0.5. A cell without width returns its start, which
    // avoids dividing by zero.
    auto lerp = [](const float* at, const float* uv, int i, float x) {
        const float span = at[i + 1] - at[i];
        return span > 0.0f ? uv[i] + (x - at[i]) / span * (uv[i + 1] - uv[i]) : uv[i];
    };
    // White is the fallback, so a rect without a usable sprite shows its plain colour.
    const unsigned texture = textures_.Resolve(rect.sprite, textures_.White());
    for (int j = 0; j < cells; ++j) {
        const float y0 = std::max(atY[j], lo.y), y1 = std::min(atY[j + 1], hi.y);
        if (y1 <= y0) continue;
        for (int i = 0; i < cells; ++i) {
            const float x0 = std::max(atX[i], lo.x), x1 = std::min(atX[i + 1], hi.x);
            if (x1 <= x0) continue;
            // Corners run top left, top right, bottom left, bottom right; the places, texture
            // coordinates and positions must keep the same order.
            const glm::vec2 local[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
            const float u0 = lerp(atX, uvX, i, x0), u1 = lerp(atX, uvX, i, x1);
            const float v0 = lerp(atY, uvY, j, y0), v1 = lerp(atY, uvY, j, y1);
            const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            const glm::vec3 corners[4] = {place(local[0]), place(local[1]), place(local[2]), place(local[3])};
            quads_.AddImage(texture, corners, uvs, rect.color, radial, local);
        }
    }
}

// Adds the elements in list order, so that later ones are meant to cover earlier ones. Text that
// would show nothing is skipped before layout.
void GlRenderer::AddUi(const DrawList& list) {
    for (const UiElement& element : list.ui) {
        if (const auto* rect = std::get_if<UiRect>(&element)) {
            AddRect(*rect);
        } else if (const auto* text = std::get_if<UiText>(&element)) {
            if (text->text.empty() || text->color.a <= 0.0f || text->pixelSize <= 0.0f) continue;
            FontFace& face = fonts_->Face(text->bold);
            glyphs_.clear();
            LayoutText(face, text->text, text->pixelSize, text->position, text->size, text->align,
                       text->valign, glyphs_);
            const bool bold = text->bold && &face != &fonts_->Face(false);
            // Reuses one layout for the shadow and the text, shifting the corners instead of
            // laying the text out twice.
            auto emit = [&](glm::vec2 offset, const glm::vec4& color, const glm::vec4& outlineColor) {
                for (const GlyphQuad& g : glyphs_) {
                    const glm::vec2 a = g.min + offset, b = g.max + offset;
                    const glm::vec3 corners[4] = {glm::vec3(a, 0), glm::vec3(b.x, a.y, 0),
                                                  glm::vec3(a.x, b.y, 0), glm::vec3(b, 0)};
                    quads_.AddGlyph(bold, corners, g.atlasMin, g.atlasMax, color, outlineColor,
                                    text->outline);
                }
            };
            // The shadow goes in first so that it lies under the text. Its outline takes the
            // shadow colour too, which makes it as wide as the outlined glyphs.
            if (text->shadowColor.a > 0.0f) emit(text->shadowOffset, text->shadowColor, text->shadowColor);
            emit(glm::vec2(0.0f), text->color, text->outlineColor);
        }
    }
}

// Copies the target to the window at its present drawable size, which may differ from the size
// Render used. Without a window there is nothing to show.
void GlRenderer::Present() {
    if (context_->Headless()) return;
    context_->MakeCurrent();
    const glm::ivec2 drawable = context_->DrawableSize();
    target_.BlitToWindow(drawable.x, drawable.y);
    context_->Swap();
}

// glFinish blocks until the commands issued so far have completed, which makes it useful for
// timing but costly in a normal frame.
void GlRenderer::Finish() {
    context_->MakeCurrent();
    glFinish();
}

ImageData GlRenderer::ReadPixels() {
    context_->MakeCurrent();
    return target_.Read();
}

glm::vec2 GlRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    return gl::MeasureText(fonts_->Face(bold), text, pixelSize);
}

}  // namespace engine::gl
