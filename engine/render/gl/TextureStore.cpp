/*
 * Owns GL textures and hands out ids that index into textures_ and sizes_, which grow together and
 * never shrink. Create uploads a premultiplied copy, Resolve turns an id into a GL name at draw
 * time, and Destroy empties the slot. CreateBuiltins must run before White or SoftDot gives a
 * usable texture.
 */
#include "engine/render/gl/TextureStore.h"

#include "engine/render/gl/Gl.h"

#include "engine/render/ProceduralSprites.h"

namespace engine::gl {

// The GL context must still be current here.
TextureStore::~TextureStore() {
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    if (white_) glDeleteTextures(1, &white_);
    if (softDot_) glDeleteTextures(1, &softDot_);
}

void TextureStore::CreateBuiltins() {
    ImageData white(4, 4);
    for (auto& b : white.pixels) b = 255;
    white_ = Upload(white);
    softDot_ = Upload(ProceduralSprites::SoftCircle(64, 0.6f));
}

unsigned TextureStore::Upload(const ImageData& image) {
    // Premultiply so that filtering and blending never bring in the colour of clear pixels.
    std::vector<std::uint8_t> pixels(image.pixels.size());
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 25727 / 255 = 100. At alpha 255
        // values pass unchanged.
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>((image.pixels[i + c] * a + 127) / 255);
        pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

TextureId TextureStore::Create(const ImageData& image) {
    // Too few pixels would make glTexImage2D read past the end of the buffer.
    if (image.Empty() || image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) return {};
    textures_.push_back(Upload(image));
    sizes_.emplace_back(image.width, image.height);
    // Taken after the push, so the first id is 1 and 0 stays free to mean none.
    return TextureId{static_cast<std::uint32_t>(textures_.size())};
}

void TextureStore::Destroy(TextureId id) {
    if (id.value == 0 || id.value > textures_.size()) return;
    GLuint& t = textures_[id.value - 1];
    if (t) glDeleteTextures(1, &t);
    // The slot stays, so other ids keep their index and a second Destroy does nothing.
    t = 0;
}

glm::ivec2 TextureStore::Size(TextureId id) const {
    if (id.value == 0 || id.value > textures_.size() || textures_[id.value - 1] == 0) return glm::ivec2(0);
    return sizes_[id.value - 1];
}

unsigned TextureStore::Resolve(TextureId id, unsigned fallback) const {
    if (id.value == 0 || id.value > textures_.size()) return fallback;
    const unsigned t = textures_[id.value - 1];
    return t ? t : fallback;
}

}  // namespace engine::gl
