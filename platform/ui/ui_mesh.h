// The mesh of a UI graphic: vertices relative to the element's pivot, in its local units, with a
// colour and a texture coordinate each, and triangles as index triples. Graphics fill it through
// a builder in their mesh-build hook.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace gg {

// A signed-distance shape the UI shader cuts out of a vertex's triangle: the shape's kind, its
// parameters and the vertex's place in the shape's own frame. Kind None leaves the triangle as it is.
enum class UiShapeKind { None = 0, RoundedRect = 1, Circle = 2, Star = 3 };
struct UiShapeVertex {
    UiShapeKind kind = UiShapeKind::None;
    vec2 local{0.0f};     // this vertex from the shape's centre, in the element's units
    vec2 halfSize{0.0f};  // the shape's half extents in the same units
    float corner = 0;     // corner radius (RoundedRect) or inner over outer radius (Star)
    float border = 0;     // width of the border band inside the edge
    float softness = 0;   // above 0: the edge fades over this distance (soft shadows, glows)
    Color borderColor = Color::clear();
};

struct UiVertex {
    vec3 position{0.0f};
    Color color;
    vec2 uv{0.0f};
    UiShapeVertex shape;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

class UiMeshBuilder {
public:
    // Room for a few quads from the start: most graphics are one or two, and growing the lists one
    // element at a time was most of a small build's cost.
    UiMeshBuilder() {
        mesh_.vertices.reserve(8);
        mesh_.indices.reserve(12);
    }
    void clear() {
        mesh_.vertices.clear();
        mesh_.indices.clear();
    }
    // Returns the new vertex's index.
    int addVertex(const vec3& position, const Color& color, vec2 uv);
    int addVertex(vec2 position, const Color& color, vec2 uv) {
        return addVertex(vec3(position, 0.0f), color, uv);
    }
    int addVertex(vec2 position, const Color& color, vec2 uv, const UiShapeVertex& shape);
    void addTriangle(int a, int b, int c);
    int vertexCount() const { return static_cast<int>(mesh_.vertices.size()); }
    int triangleCount() const { return static_cast<int>(mesh_.indices.size() / 3); }
    const UiMesh& mesh() const { return mesh_; }
    UiMesh take() { return std::move(mesh_); }

private:
    UiMesh mesh_;
};

}  // namespace gg
