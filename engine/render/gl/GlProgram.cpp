/*
 * Builds a GL program from vertex and fragment source and sets its uniforms by name. Build
 * compiles both stages, links them and logs the driver's message if a step fails; Use must then
 * make the program current before a Set overload writes to it. The overloads share a cache of
 * uniform locations, so a repeated name needs no driver query.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/gl/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// GL joins the two strings in order, so a #version line in the prefix still comes first. Returns 0
// on failure, with the driver's message in error.
GLuint Compile(GLenum stage, const char* prefix, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        error = info;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* prefix, const char* vertex, const char* fragment,
                      const RenderLog& log) {
    std::string error;
    const GLuint vs = Compile(GL_VERTEX_SHADER, prefix, vertex, error);
    if (!vs) {
        log.Line(std::string("the ") + name + " vertex shader does not compile: " + error);
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        log.Line(std::string("the ") + name + " fragment shader does not compile: " + error);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are just flagged for deletion here and go away with the program, so neither
    // outcome of the link leaks them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program_, sizeof(info) - 1, nullptr, info);
        log.Line(std::string("the ") + name + " shaders do not link: " + info);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

// Searches linearly by text. A name the program lacks gives -1, which is cached too and which the
// glUniform calls silently ignore.
int GlProgram::Location(const char* name) {
    for (const auto& [key, loc] : locations_)
        if (key == name) return loc;
    const int loc = glGetUniformLocation(program_, name);
    locations_.emplace_back(name, loc);
    return loc;
}

// glUniform writes to the current program while Location asks program_, so the two must be the
// same.
void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& v) {
    glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec3& v) {
    glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec4& v) {
    glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::gl
