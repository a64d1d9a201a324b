// The mesh of a UI graphic: vertices relative to the element's pivot, in its local units, with a
// colour and a texture coordinate each, and triangles as index triples. Graphics fill it through
// a builder in their mesh-build hook.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace gg {

struct UiVertex {
    vec3 position{0.0f};
    Color color;
    vec2 uv{0.0f};
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

class UiMeshBuilder {
public:
    void clear() { mesh_ = {}; }
    // Returns the new vertex's index.
    int addVertex(const vec3& position, const Color& color, vec2 uv);
    int addVertex(vec2 position, const Color& color, vec2 uv) {
        return addVertex(vec3(position, 0.0f), color, uv);
    }
    void addTriangle(int a, int b, int c);
    int vertexCount() const { return static_cast<int>(mesh_.vertices.size()); }
    int triangleCount() const { return static_cast<int>(mesh_.indices.size() / 3); }
    const UiMesh& mesh() const { return mesh_; }
    UiMesh take() { return std::move(mesh_); }

private:
    UiMesh mesh_;
};

}  // namespace gg
