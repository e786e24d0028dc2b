#pragma once
// UI images that are not on a screen-space canvas (the splashes under people, images on a world-space
// canvas) are drawn in the 3-D scene as textured quads. This finds them and adds them to the render
// list's world images, after the scene and before the screen UI.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Image;
class RenderService;
class Scene;
struct DrawList;

class WorldUiImages {
public:
    // Appends one quad per active, visible world image of `scene` to `list.images`.
    void AppendTo(const Scene& scene, RenderService& render, DrawList& list);

private:
    // Rescans the scene whenever objects were created or removed since the last scan.
    void Rescan(const Scene& scene);

    std::vector<Ref<Image>> images_;
    const Scene* scannedScene_ = nullptr;
    std::size_t scannedCount_ = 0;
    std::uint64_t scannedLastId_ = 0;
};

}  // namespace engine
