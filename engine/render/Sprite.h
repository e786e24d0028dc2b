#pragma once
// A sprite asset: a picture on the CPU ("sprites/coin", "sprites/splash_0", "sprites/panel"), drawn
// procedurally at start-up or loaded from a PNG under assets/, uploaded to the renderer on first use.
// UI images, world sprites and particles refer to sprites by asset path.
#include <glm/glm.hpp>

#include "engine/content/Asset.h"
#include "engine/render/ImageData.h"

namespace engine {

class Sprite : public Asset {
public:
    explicit Sprite(ImageData image, const glm::vec4& border = glm::vec4(0.0f))
        : image_(std::move(image)), border_(border) {}
    const ImageData& image() const { return image_; }
    // Nine-slice borders in the sprite's pixels (left, top, right, bottom): the corners that keep
    // their shape when the sprite is stretched (UiRect::slice). Zero: stretch the whole picture.
    const glm::vec4& border() const { return border_; }
    // Size in pixels.
    glm::vec2 size() const { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }

private:
    ImageData image_;
    glm::vec4 border_;
};

class AssetDatabase;
// Lets sprites be loaded from PNG files under assets/ (e.g. "sprites/logo.png").
void RegisterSpriteLoader(AssetDatabase& db);

}  // namespace engine
