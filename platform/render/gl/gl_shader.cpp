/*
 * Compiles a vertex and a fragment source, links them into one program and then feeds it uniforms
 * by name. The constructor either leaves a linked program or throws with the driver's log, having
 * deleted the GL objects it made. After that, use() must come before set(), since glUniform calls
 * write to whichever program is bound; uniform() alone needs no binding.
 */
#include "platform/render/gl/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/render_error.h"

namespace gg {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log, so one zeroed char keeps
    // the buffer a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\0')) s.pop_back();
    return s;
}

// The shaders are written for GLSL 3.30 core. WebGL2 takes GLSL ES 3.00, which differs from it (for
// what the shaders use) in its first line and in wanting default precisions.
std::string forThisContext(std::string_view source) {
#ifdef __EMSCRIPTEN__
    constexpr std::string_view desktop = "#version 330 core";
    if (source.substr(0, desktop.size()) == desktop)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;" +
               std::string(source.substr(desktop.size()));
#endif
    return std::string(source);
}

}  // namespace

GlShader::GlShader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(std::move(name)) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A constructor that throws gets no destructor call, so the vertex shader has to be released
    // here.
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        throw RenderError("shader '" + name_ + "': link failed: " + log);
    }
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

GLuint GlShader::compile(GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const std::string prepared = forThisContext(source);
    const char* text = prepared.data();
    const GLint length = static_cast<GLint>(prepared.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read first, because deleting the shader discards it.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw RenderError("shader '" + name_ + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          " stage does not compile: " + log);
    }
    return shader;
}

void GlShader::use() const {
    glUseProgram(program_);
}

// Locations stay fixed once a program is linked, so the cache never goes stale. A -1 is cached as
// well, and GL silently ignores writes to it.
GLint GlShader::uniform(const char* uniformName) {
    auto it = uniforms_.find(uniformName);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_, uniformName);
    uniforms_.emplace(uniformName, loc);
    return loc;
}

// Samplers are set through this overload too, with the texture unit as value.
void GlShader::set(const char* n, int v) {
    glUniform1i(uniform(n), v);
}
void GlShader::set(const char* n, float v) {
    glUniform1f(uniform(n), v);
}
void GlShader::set(const char* n, const vec2& v) {
    glUniform2fv(uniform(n), 1, glm::value_ptr(v));
}
void GlShader::set(const char* n, const vec3& v) {
    glUniform3fv(uniform(n), 1, glm::value_ptr(v));
}
void GlShader::set(const char* n, const vec4& v) {
    glUniform4fv(uniform(n), 1, glm::value_ptr(v));
}
// GL_FALSE means no transposing: glm already stores matrices by column, as GL expects.
void GlShader::set(const char* n, const glm::mat3& v) {
    glUniformMatrix3fv(uniform(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GlShader::set(const char* n, const glm::mat4& v) {
    glUniformMatrix4fv(uniform(n), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace gg
