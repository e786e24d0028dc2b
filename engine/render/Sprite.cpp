/*
 * Registers a loader that turns a PNG path into a Sprite: it resolves the path, decodes the file
 * with stb, copies the pixels into an ImageData and reports a failed decode through the error
 * list.
 */
#include "engine/render/Sprite.h"

#include <cstring>
#include <memory>

#include "engine/content/AssetDatabase.h"

// The one place that compiles stb's image reader (PNG only: the game ships no other kind).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

void RegisterSpriteLoader(AssetDatabase& db) {
    db.RegisterLoader<Sprite>([](AssetDatabase& assets, const std::string& path,
                                 ContentErrors& errors) -> std::unique_ptr<Sprite> {
        int w = 0, h = 0, channels = 0;
        const std::string file = assets.Resolve(path);
        // The final 4 makes stb return four bytes per pixel whatever the file holds; channels
        // receives the file's own count.
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            errors.Add(path, "", std::string("not a readable PNG picture (") + stbi_failure_reason() + ")");
            return nullptr;
        }
        ImageData image(w, h);
        std::memcpy(image.pixels.data(), pixels, image.pixels.size());
        stbi_image_free(pixels);
        return std::make_unique<Sprite>(std::move(image));
    });
}

}  // namespace engine
