/*
 * Gathers placement, normal matrix and tint per mesh instance on the CPU, sends them to GL in one
 * buffer and lets a draw start at a chosen instance. bindFrom() only records offsets into that
 * buffer, so upload() must come between the last add() and the draws.
 */
#include "platform/render/gl/gl_instance_buffer.h"

#include <cstddef>
#include <cstring>

namespace gg {

GlInstanceBuffer::GlInstanceBuffer() {
    glGenBuffers(1, &buffer_);
}

GlInstanceBuffer::~GlInstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlInstanceBuffer::add(const glm::mat4& model, const glm::mat3& normalMatrix, const Color& tint) {
    GlMeshInstance& i = instances_.emplace_back();
    std::memcpy(i.model, &model[0][0], sizeof(i.model));
    std::memcpy(i.normalMatrix, &normalMatrix[0][0], sizeof(i.normalMatrix));
    i.tint[0] = tint.r, i.tint[1] = tint.g, i.tint[2] = tint.b, i.tint[3] = tint.a;
}

void GlInstanceBuffer::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Fresh storage on each upload spares GL from waiting for draws that still read the old
    // contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GlMeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlInstanceBuffer::bindFrom(size_t first) const {
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshInstance));
    // An instance is 29 floats, 116 bytes, so first = 3 starts reading at byte 348.
    const size_t base = first * sizeof(GlMeshInstance);
    auto point = [&](GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset));
        // Advances once per instance rather than once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint c = 0; c < 4; ++c)
        point(kModelLocation + c, 4, offsetof(GlMeshInstance, model) + c * 4 * sizeof(float));
    for (GLuint c = 0; c < 3; ++c)
        point(kNormalLocation + c, 3, offsetof(GlMeshInstance, normalMatrix) + c * 3 * sizeof(float));
    point(kTintLocation, 4, offsetof(GlMeshInstance, tint));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace gg
