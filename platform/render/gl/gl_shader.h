// A linked OpenGL program made from GLSL 330 core sources, with cached uniform locations. Compile and
// link failures throw RenderError naming the program, the stage and the driver's log.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"

namespace gg {

class GlShader {
public:
    GlShader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    const std::string& name() const { return name_; }
    GLuint program() const { return program_; }
    void use() const;

    // -1 for a uniform the program does not have (the driver may drop unused ones).
    GLint uniform(const char* uniformName);
    void set(const char* uniformName, int value);
    void set(const char* uniformName, float value);
    void set(const char* uniformName, const vec2& value);
    void set(const char* uniformName, const vec3& value);
    void set(const char* uniformName, const vec4& value);
    void set(const char* uniformName, const glm::mat3& value);
    void set(const char* uniformName, const glm::mat4& value);

private:
    GLuint compile(GLenum stage, std::string_view source);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace gg
