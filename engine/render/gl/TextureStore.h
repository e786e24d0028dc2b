#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/ImageData.h"

namespace engine::gl {

// Sprite textures on the GPU, by TextureId (ids count up, never reused), plus two built-ins:
// plain white (for "no sprite") and a soft round dot (the default particle).
class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void CreateBuiltins();
    TextureId Create(const ImageData& image);
    void Destroy(TextureId id);

    // The GL texture for an id; `fallback` when the id is none or stale.
    unsigned Resolve(TextureId id, unsigned fallback) const;
    // Size in pixels of a live texture; zero for none or stale.
    glm::ivec2 Size(TextureId id) const;
    unsigned White() const { return white_; }
    unsigned SoftDot() const { return softDot_; }

private:
    static unsigned Upload(const ImageData& image);

    std::vector<unsigned> textures_;  // index = id - 1; 0 once destroyed
    std::vector<glm::ivec2> sizes_;
    unsigned white_ = 0, softDot_ = 0;
};

}  // namespace engine::gl
