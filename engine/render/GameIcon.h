#pragma once
// The game's icon, drawn from its generated art: a sky-blue tile, a big ball about to burst and the crowd
// it makes in the three dye colours. The desktop icons (tools/make_icon, at build time) and the window's
// icon are the same picture.
#include "engine/render/ImageData.h"

namespace engine {

// The icon, `size` pixels square (drawn at that size, not scaled from another).
ImageData DrawGameIcon(int size);

}  // namespace engine
