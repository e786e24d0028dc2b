#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/RenderLog.h"

namespace engine::gl {

// A linked vertex + fragment shader program with cached uniform locations.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages after `prefix` (the #version line); false with a log line on error.
    bool Build(const char* name, const char* prefix, const char* vertex, const char* fragment,
               const RenderLog& log);

    void Use() const;
    unsigned Id() const { return program_; }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);

private:
    int Location(const char* name);

    unsigned program_ = 0;
    std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace engine::gl
