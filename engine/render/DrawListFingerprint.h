#pragma once
// A fingerprint of the picture a draw list makes: two lists with the same fingerprint draw the same
// picture (up to a 64-bit hash collision), so a window whose next frame would look like the last one
// need not draw it again.
#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

std::uint64_t Fingerprint(const DrawList& list);

}  // namespace engine
