#pragma once
// Human names of C++ types for content error messages (private to engine/content).
#include <string>
#include <typeindex>

namespace engine {

// The registered component name of `type` when the running engine's content service knows it, a short
// word for the engine's own types ("object", "Transform", "number"), else the demangled C++ name
// without its namespace.
std::string TypeLabelOf(std::type_index type);

}  // namespace engine
