/*
 * Works on meshes as plain arrays: searching, measuring, checking, computing normals, splitting
 * into facets and colouring by height. validate is the gate for the rest, because
 * recalculateNormals and flatShaded index the arrays without range checks of their own. Run it
 * first on data from outside.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <limits>

#include "platform/render/render_error.h"

namespace gg {

// The match is exact and case-sensitive; with duplicate names the first one wins.
int Mesh::findBlendShape(std::string_view name) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

MeshBounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex, not from zero, so a mesh spanning y 5 to 7 does not get a box
    // stretched down to the origin. An empty mesh gives a zero box.
    MeshBounds b{positions.front(), positions.front()};
    for (const vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void Mesh::validate(std::string_view what) const {
    const std::string prefix(what);
    const size_t n = positions.size();
    auto perVertex = [&](size_t count, const char* name) {
        // A count of zero means the array is absent, which is allowed.
        if (count != 0 && count != n)
            throw RenderError(prefix + ": " + name + " has " + std::to_string(count) + " entries for " +
                              std::to_string(n) + " vertices");
    };
    perVertex(normals.size(), "normals");
    perVertex(colours.size(), "colours");
    perVertex(uvs.size(), "uvs");
    if (indices.size() % 3 != 0)
        throw RenderError(prefix + ": " + std::to_string(indices.size()) +
                          " indices are not whole triangles");
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            throw RenderError(prefix + ": index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                              ", beyond the " + std::to_string(n) + " vertices");
    for (const BlendShape& s : blendShapes) {
        // Unlike normal offsets, position offsets may not be left out: flatShaded reads one for
        // each source vertex.
        if (s.positionOffsets.size() != n)
            throw RenderError(prefix + ": blend shape '" + s.name + "' has " +
                              std::to_string(s.positionOffsets.size()) + " offsets for " + std::to_string(n) +
                              " vertices");
        if (!s.normalOffsets.empty() && s.normalOffsets.size() != n)
            throw RenderError(prefix + ": blend shape '" + s.name + "' has " +
                              std::to_string(s.normalOffsets.size()) + " normal offsets for " +
                              std::to_string(n) + " vertices");
    }
}

// Smooths only across triangles that share a vertex index. Vertices at the same place under
// different indices keep separate normals, which leaves a hard edge there.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product's length is twice the triangle's area, which weights the mean.
        const vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (vec3& n : normals) {
        const float len = glm::length(n);
        // The sum is zero for a vertex no triangle uses or where normals cancel out. It then
        // points up, because dividing by zero would give NaN.
        n = len > 0.0f ? n / len : vec3(0, 1, 0);
    }
}

Mesh flatShaded(const Mesh& mesh) {
    Mesh out;
    // Drops indices left over after the last whole triangle: 8 indices give 6 output vertices.
    const size_t count = mesh.indices.size() / 3 * 3;
    out.positions.reserve(count);
    out.normals.reserve(count);
    if (!mesh.colours.empty()) out.colours.reserve(count);
    if (!mesh.uvs.empty()) out.uvs.reserve(count);
    out.indices.reserve(count);
    out.blendShapes.resize(mesh.blendShapes.size());
    for (size_t s = 0; s < mesh.blendShapes.size(); ++s) {
        out.blendShapes[s].name = mesh.blendShapes[s].name;
        out.blendShapes[s].positionOffsets.reserve(count);
    }
    for (size_t t = 0; t < count; t += 3) {
        const vec3& a = mesh.positions[mesh.indices[t]];
        const vec3& b = mesh.positions[mesh.indices[t + 1]];
        const vec3& c = mesh.positions[mesh.indices[t + 2]];
        const vec3 cross = glm::cross(b - a, c - a);
        const float len = glm::length(cross);
        const vec3 normal = len > 0.0f ? cross / len : vec3(0, 1, 0);
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t src = mesh.indices[t + k];
            // Must come before the position is pushed, as the current size is the new vertex's
            // index. The indices therefore run 0, 1, 2 and so on.
            out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[src]);
            out.normals.push_back(normal);
            if (!mesh.colours.empty()) out.colours.push_back(mesh.colours[src]);
            if (!mesh.uvs.empty()) out.uvs.push_back(mesh.uvs[src]);
            for (size_t s = 0; s < mesh.blendShapes.size(); ++s)
                out.blendShapes[s].positionOffsets.push_back(mesh.blendShapes[s].positionOffsets[src]);
        }
    }
    return out;
}

void paintVertical(Mesh& mesh, const Color& bottom, const Color& top) {
    const MeshBounds b = mesh.bounds();
    const float height = b.max.y - b.min.y;
    mesh.colours.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // With heights from -1 to 3, a vertex at 0 gets t = 0.25, a quarter of the way to the top
        // colour. A mesh without height takes the bottom colour throughout.
        const float t = height > 0.0f ? (mesh.positions[i].y - b.min.y) / height : 0.0f;
        mesh.colours[i] = Color::fromVec4(glm::mix(bottom.toVec4(), top.toVec4(), t));
    }
}

}  // namespace gg
