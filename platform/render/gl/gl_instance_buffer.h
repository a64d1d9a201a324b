// Per-instance data of the lit meshes drawn in one pass (placement, normal matrix, tint), uploaded in
// one buffer, so that every run of draws of one mesh with one state is a single instanced draw call.
#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "platform/core/math.h"

namespace gg {

struct GlMeshInstance {
    float model[16];
    float normalMatrix[9];
    float tint[4];
};

class GlInstanceBuffer {
public:
    // The attribute locations the mesh shader reads instances from: a mat4 (4 slots), a mat3 (3), a vec4.
    static constexpr GLuint kModelLocation = 4;
    static constexpr GLuint kNormalLocation = 8;
    static constexpr GLuint kTintLocation = 11;

    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void clear() { instances_.clear(); }
    size_t size() const { return instances_.size(); }
    void add(const glm::mat4& model, const glm::mat3& normalMatrix, const Color& tint);
    // Hands this pass's instances to GL.
    void upload();
    // Points the instance attributes of the bound vertex array at the instances from `first` on.
    void bindFrom(size_t first) const;

private:
    std::vector<GlMeshInstance> instances_;
    GLuint buffer_ = 0;
};

}  // namespace gg
