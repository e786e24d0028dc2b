/*
 * Collects the images that belong in the 3-D scene and adds a textured quad for each to the render
 * list. AppendTo first has Rescan renew the cached references if the scene's objects changed, then
 * tests visibility itself, so hiding or fading an image needs no new scan.
 */
#include "engine/ui/WorldUiImages.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void WorldUiImages::Rescan(const Scene& scene) {
    const auto& objects = scene.objects();
    const std::uint64_t lastId = objects.empty() ? 0 : objects.back()->id();
    // The last id is compared beside the count because one removal and one creation leave the
    // count unchanged.
    if (&scene == scannedScene_ && objects.size() == scannedCount_ && lastId == scannedLastId_) return;
    scannedScene_ = &scene;
    scannedCount_ = objects.size();
    scannedLastId_ = lastId;
    images_.clear();
    for (const auto& object : objects) {
        for (const auto& component : object->components()) {
            auto* image = dynamic_cast<Image*>(component.get());
            if (!image) continue;
            const Canvas* canvas = RectTransformUtility::CanvasOf(object->transform());
            // An image under no canvas at all counts as a world image too.
            if (!canvas || canvas->renderMode == RenderMode::WorldSpace) images_.emplace_back(image);
        }
    }
}

void WorldUiImages::AppendTo(const Scene& scene, RenderService& render, DrawList& list) {
    Rescan(scene);
    for (const Ref<Image>& ref : images_) {
        const Image* image = ref.get();
        if (!image || !image->isActiveAndEnabled() || image->color.a <= 0.0f) continue;
        glm::mat4 quad(1.0f);
        if (const RectTransform* rect = image->rectTransform()) {
            const Rect r = rect->rect();
            // Scales first, then shifts to the rectangle's centre: 4 x 2 with the pivot at its
            // bottom-left corner is centred on (2, 1).
            quad = glm::translate(glm::mat4(1.0f), glm::vec3(r.center(), 0.0f)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(r.width, r.height, 1.0f));
        }
        WorldImage img;
        img.world = image->transform().localToWorldMatrix() * quad;
        img.sprite = render.TextureOf(image->sprite);
        img.color = image->color;
        list.images.push_back(img);
    }
}

}  // namespace engine
