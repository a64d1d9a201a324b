/*
 * Collects vertices, indices and runs on the CPU, then uploads them together and draws them in the
 * order they were added. use() opens a run, the vertex calls return indices that triangle() takes,
 * and draw() merges neighbouring runs into groups, writes the texture slot into their vertices and
 * issues one call per group. A run owns the vertices added between its use() and the next, so its
 * triangles must refer to those alone. draw() leaves the lists as they are; clear() empties them
 * for the next pass.
 */
#include "platform/render/gl/gl_quad_batch.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_shader.h"
#include "platform/render/gl/gl_texture_cache.h"

namespace gg {

GlQuadBatch::GlQuadBatch() {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // This binding is recorded in the vertex array, so draw() gets the index buffer back by
    // binding the array. The GL_ARRAY_BUFFER binding is not, which is why draw() binds the vertex
    // buffer again before filling it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, local)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, borderColour)));
    glEnableVertexAttribArray(kSlotLocation);
    glVertexAttribPointer(kSlotLocation, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, slot)));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlQuadBatch::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void GlQuadBatch::use(std::shared_ptr<const Texture> texture, int mode) {
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().mode == mode) return;
    // A run without triangles is taken over instead of leaving an empty one behind. Its first
    // index still fits, as no index was added since it opened.
    if (!runs_.empty() && runs_.back().indexCount == 0) {
        runs_.back().texture = std::move(texture);
        runs_.back().mode = mode;
        return;
    }
    runs_.push_back({std::move(texture), mode, indices_.size(), 0, vertices_.size()});
}

std::uint32_t GlQuadBatch::vertex(const vec3& p, const Color& c, vec2 uv) {
    // The fields left out keep their zero defaults, and shape kind 0 marks a plain vertex.
    vertices_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

std::uint32_t GlQuadBatch::shapedVertex(const vec3& p, const Color& c, vec2 uv, const vec4& shape,
                                        const vec4& local, const Color& b) {
    vertices_.push_back({{p.x, p.y, p.z},
                         {c.r, c.g, c.b, c.a},
                         {uv.x, uv.y},
                         {shape.x, shape.y, shape.z, shape.w},
                         {local.x, local.y, local.z, local.w},
                         {b.r, b.g, b.b, b.a}});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void GlQuadBatch::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Triangles added before any use() get an untextured run with mode 0.
    if (runs_.empty()) use(nullptr, 0);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    runs_.back().indexCount += 3;
}

void GlQuadBatch::quad(const vec3 corners[4], const Color& colour, vec2 uvMin, vec2 uvMax) {
    const auto a = vertex(corners[0], colour, uvMin);
    const auto b = vertex(corners[1], colour, {uvMax.x, uvMin.y});
    const auto c = vertex(corners[2], colour, uvMax);
    const auto d = vertex(corners[3], colour, {uvMin.x, uvMax.y});
    // Both triangles share the diagonal from corner 0 to corner 2, so four vertices serve six
    // indices and the winding follows the order of the corners.
    triangle(a, b, c);
    triangle(a, c, d);
}

int GlQuadBatch::draw(GlShader& shader, GlTextureCache& textures) {
    if (indices_.empty()) return 0;
    // Groups of consecutive runs that one draw call can take: one mode, up to kTextureSlots textures.
    struct Group {
        size_t firstRun, endRun;
        std::vector<std::shared_ptr<const Texture>> textures;
    };
    std::vector<Group> groups;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        // An empty run adds no indices, so passing over it keeps the index range of the group
        // unbroken.
        if (run.indexCount == 0) continue;
        Group* g = groups.empty() ? nullptr : &groups.back();
        int slot = -1;
        // Runs with textures A, B, A and one mode get slots 0, 1, 0 and share a call. A ninth
        // distinct texture or another mode leaves the slot at -1, which opens a new group. Only
        // the last group is tried, because joining an earlier one would change the drawing order.
        if (g && runs_[g->firstRun].mode == run.mode) {
            const auto found = std::find(g->textures.begin(), g->textures.end(), run.texture);
            if (found != g->textures.end())
                slot = static_cast<int>(found - g->textures.begin());
            else if (g->textures.size() < kTextureSlots)
                slot = static_cast<int>(g->textures.size()), g->textures.push_back(run.texture);
        }
        if (slot < 0) {
            groups.push_back({r, r, {run.texture}});
            g = &groups.back();
            slot = 0;
        }
        g->endRun = r + 1;
        // The vertices of a run end where those of the next begin. The slots have to be written
        // before the upload below, or GL would get the old values.
        const size_t endVertex = r + 1 < runs_.size() ? runs_[r + 1].firstVertex : vertices_.size();
        for (size_t v = run.firstVertex; v < endVertex; ++v) vertices_[v].slot = static_cast<float>(slot);
    }

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    GLint units[kTextureSlots];
    // Sampler i of the array reads texture unit i, the same number the vertices carry as their
    // slot.
    for (int i = 0; i < kTextureSlots; ++i) units[i] = i;
    glUniform1iv(shader.uniform("uTexture[0]"), kTextureSlots, units);
    int calls = 0;
    int mode = -1;
    for (const Group& g : groups) {
        for (size_t t = 0; t < g.textures.size(); ++t) textures.bind(g.textures[t], static_cast<int>(t));
        const Run& first = runs_[g.firstRun];
        const Run& last = runs_[g.endRun - 1];
        if (first.mode != mode) shader.set("uMode", mode = first.mode);
        // The indices of a group lie in one stretch. With a first run at index 6 and a last one at
        // 12 holding 6, the call draws 12 + 6 - 6 = 12 indices from byte 24.
        glDrawElements(GL_TRIANGLES,
                       static_cast<GLsizei>(last.firstIndex + last.indexCount - first.firstIndex),
                       GL_UNSIGNED_INT, reinterpret_cast<void*>(first.firstIndex * sizeof(std::uint32_t)));
        ++calls;
    }
    // Later code that binds a texture without choosing a unit then works on unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return calls;
}

}  // namespace gg
