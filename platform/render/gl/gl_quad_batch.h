// Quads and small triangle lists gathered on the CPU during a pass (UI, text, particles, lines, blob
// shadows) and drawn with one buffer upload: each run of triangles keeps its texture and mode.
// Consecutive runs with the same mode share one draw call while they use at most kTextureSlots
// textures between them: each vertex carries the slot its run's texture is bound to, so the order of
// what is drawn (and so the picture) is that of the runs.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace gg {

class GlShader;
class GlTextureCache;

struct QuadVertex {
    float position[3];
    float colour[4];
    float uv[2];
    float shape[4] = {0, 0, 0, 0};         // kind (0: none), corner, border width, edge softness
    float local[4] = {0, 0, 0, 0};         // place from the shape's centre, the shape's half size
    float borderColour[4] = {0, 0, 0, 0};  // the band inside the shape's edge
    float slot = 0;                        // texture unit of its run, set when drawn
};

class GlQuadBatch {
public:
    static constexpr int kTextureSlots = 8;
    static constexpr GLuint kSlotLocation = 7;  // attribute location of QuadVertex::slot

    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    void clear();
    bool empty() const { return indices_.empty(); }
    // Starts a run with this texture (none: plain white) and mode; following triangles belong to it.
    void use(std::shared_ptr<const Texture> texture, int mode);
    std::uint32_t vertex(const vec3& position, const Color& colour, vec2 uv);
    // A vertex of a signed-distance shape (see the quad shader): fields as in QuadVertex.
    std::uint32_t shapedVertex(const vec3& position, const Color& colour, vec2 uv, const vec4& shape,
                               const vec4& local, const Color& borderColour);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners in order lower-left, lower-right, upper-right, upper-left.
    void quad(const vec3 corners[4], const Color& colour, vec2 uvMin, vec2 uvMax);

    // Draws every run with `shader` (bound by the caller, its uViewProjection set) and the current
    // blend, depth and cull state. Returns the number of draw calls.
    int draw(GlShader& shader, GlTextureCache& textures);

private:
    struct Run {
        std::shared_ptr<const Texture> texture;
        int mode = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        size_t firstVertex = 0;
    };
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace gg
