/*
 * Forwards each drawing call to a GlRenderer it owns, or does without one when that pointer is
 * null. Which of the two applies is settled at construction and stays so for the object's life.
 * Without a renderer, the object keeps its own size and id counter, so callers still get usable
 * sizes and distinct ids, while drawing calls return at once.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/gl/GlRenderer.h"

namespace engine {

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options) {
    std::unique_ptr<gl::GlRenderer> impl = gl::GlRenderer::Create(options);
    if (!impl) return nullptr;
    // Read the size before the move: function arguments have no fixed evaluation order, so impl
    // could already be empty.
    const int w = impl->Width(), h = impl->Height();
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(impl), w, h));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateNull(const RenderDeviceOptions& options) {
    // A size of zero or less becomes 1, so -5 x 960 is kept as 1 x 960.
    return std::unique_ptr<RenderDevice>(new RenderDevice(nullptr, options.width > 0 ? options.width : 1,
                                                          options.height > 0 ? options.height : 1));
}

RenderDevice::RenderDevice(std::unique_ptr<gl::GlRenderer> impl, int width, int height)
    : impl_(std::move(impl)), nullWidth_(width), nullHeight_(height) {}

// Defaulted here because the header only forward-declares GlRenderer, and unique_ptr needs the
// complete type to delete it.
RenderDevice::~RenderDevice() = default;

bool RenderDevice::Available() const {
    return impl_ != nullptr;
}

std::string RenderDevice::Describe() const {
    return impl_ ? impl_->Describe() : "no rendering";
}

MeshId RenderDevice::CreateMesh(const MeshData& mesh) {
    if (impl_) return impl_->CreateMesh(mesh);
    if (mesh.Empty() || !mesh.Valid()) return {};
    // Meshes and textures share this counter, so a mesh followed by a texture gets 1 and 2;
    // destroying either frees no number.
    return MeshId{++nullIds_};
}

void RenderDevice::DestroyMesh(MeshId mesh) {
    if (impl_) impl_->DestroyMesh(mesh);
}

TextureId RenderDevice::CreateTexture(const ImageData& image) {
    if (impl_) return impl_->CreateTexture(image);
    if (image.Empty()) return {};
    return TextureId{++nullIds_};
}

void RenderDevice::DestroyTexture(TextureId texture) {
    if (impl_) impl_->DestroyTexture(texture);
}

void RenderDevice::Render(const DrawList& list) {
    if (impl_) impl_->Render(list);
}

void RenderDevice::Present() {
    if (impl_) impl_->Present();
}

void RenderDevice::Resize(int width, int height) {
    // A zero or negative size leaves the current one in place.
    if (width <= 0 || height <= 0) return;
    if (impl_) {
        impl_->Resize(width, height);
    } else {
        nullWidth_ = width;
        nullHeight_ = height;
    }
}

int RenderDevice::Width() const {
    return impl_ ? impl_->Width() : nullWidth_;
}
int RenderDevice::Height() const {
    return impl_ ? impl_->Height() : nullHeight_;
}
SDL_Window* RenderDevice::Window() const {
    return impl_ ? impl_->Window() : nullptr;
}

void RenderDevice::Finish() {
    if (impl_) impl_->Finish();
}

ImageData RenderDevice::ReadPixels() const {
    return impl_ ? impl_->ReadPixels() : ImageData();
}

bool RenderDevice::SavePng(const std::string& path) const {
    if (!impl_) return false;
    // The qualifier is needed: inside the class, the member SavePng hides the free function.
    return engine::SavePng(impl_->ReadPixels(), path);
}

const RenderStats& RenderDevice::Stats() const {
    // Nothing writes nullStats_, so its counts stay zero.
    return impl_ ? impl_->Stats() : nullStats_;
}

// For example, ten ASCII characters at 20 pixels are estimated as 110 by 23.4.
glm::vec2 RenderDevice::MeasureText(std::string_view text, float pixelSize, bool bold) {
    // Without a device there are no fonts; a rough estimate keeps layouts sensible.
    if (!impl_) return glm::vec2(0.55f * pixelSize * static_cast<float>(text.size()), 1.17f * pixelSize);
    return impl_->MeasureText(text, pixelSize, bold);
}

}  // namespace engine
