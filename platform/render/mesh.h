// Mesh: triangles as plain data (positions, normals, vertex colours, UVs, indices) with optional named
// blend shapes, the model that mesh displays hold and the renderer uploads. Triangles wind counter-
// clockwise about their outward normal: the normal points along (b - a) x (c - a).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace gg {

// Per-vertex offsets that a weight of 100 adds to the base mesh.
struct BlendShape {
    std::string name;
    std::vector<vec3> positionOffsets;  // one per vertex
    std::vector<vec3> normalOffsets;    // empty, or one per vertex
};

struct MeshBounds {
    vec3 min{0.0f};
    vec3 max{0.0f};
    vec3 center() const { return 0.5f * (min + max); }
    vec3 size() const { return max - min; }
};

struct Mesh {
    std::vector<vec3> positions;
    std::vector<vec3> normals;           // empty, or one per vertex
    std::vector<Color> colours;          // empty (the display's colour alone), or one per vertex
    std::vector<vec2> uvs;               // empty, or one per vertex
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<BlendShape> blendShapes;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The index of the blend shape with that name, or -1.
    int findBlendShape(std::string_view name) const;
    MeshBounds bounds() const;

    // Throws RenderError, starting with `what`, when the arrays do not fit together: a per-vertex
    // array of the wrong length, an index count that is not whole triangles, an index out of range.
    void validate(std::string_view what) const;
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void recalculateNormals();
};

// The same surface with every triangle on its own three vertices and their face normal, for the
// faceted low-poly look. Blend shape position offsets are carried over; normal offsets are dropped.
Mesh flatShaded(const Mesh& mesh);

// Vertex colours graded by height, from `bottom` at the lowest vertex to `top` at the highest (a sky
// dome, a gradient prop). Replaces any colours the mesh had.
void paintVertical(Mesh& mesh, const Color& bottom, const Color& top);

}  // namespace gg
