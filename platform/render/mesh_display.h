// Mesh displays: draw a mesh on their object's placement with a colour and shading options. The mesh
// is a primitive named in the template with its parameters, a mesh asset ({"asset": "Meshes/Rock"}),
// or one set from code. Changing the fields at run time takes effect at the next draw.
#pragma once
#include <cstddef>
#include <memory>
#include <span>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace gg {

enum class PrimitiveShape { None, Box, Plane, Sphere, Capsule, Cylinder, Cone, Torus };

// Lit: smooth lighting from the shown lights. Flat: lit per face (the drawn mesh is a faceted copy).
// Unlit: the colour as it is.
enum class Shading { Lit, Flat, Unlit };

class MeshDisplay : public Behaviour {
public:
    // The mesh: `mesh` when set, else the primitive built from the parameters below. These fields,
    // from `mesh` to `rings`, stay declared together in this order (see shapeFields).
    std::shared_ptr<const Mesh> mesh;
    PrimitiveShape primitive = PrimitiveShape::None;
    vec3 size{1.0f};           // Box; Plane uses x and z
    float radius = 0.5f;       // Sphere, Capsule, Cylinder, Cone; Torus: of the ring
    float height = 2.0f;       // Capsule, Cylinder, Cone
    float tubeRadius = 0.15f;  // Torus
    int segments = 16;         // round the y axis (Torus: round the ring)
    int rings = 12;            // Sphere rows; Capsule rows per half; Torus sides; Plane divisions
    // How it looks.
    Color colour = Color::white();  // times the vertex colours
    Shading shading = Shading::Lit;
    bool doubleSided = false;  // both faces drawn (a sky dome seen from inside, a ribbon from below)

    void setMesh(std::shared_ptr<const Mesh> m) { mesh = std::move(m); }
    // The bytes of the fields from `mesh` to `rings`: with `shading`, what the drawn mesh is made
    // from. A copy that is equal byte for byte means none of them changed (so the drawn mesh did not),
    // which a service watching many displays can tell with one compare.
    std::span<const std::byte> shapeFields() const {
        const auto* from = reinterpret_cast<const std::byte*>(&mesh);
        return {from, reinterpret_cast<const std::byte*>(&rings + 1)};
    }
    static constexpr size_t kShapeFieldBytes = sizeof(std::shared_ptr<const Mesh>) + sizeof(PrimitiveShape) +
                                               sizeof(vec3) + 3 * sizeof(float) + 2 * sizeof(int);
    // The mesh as drawn (faceted for Flat shading); none when there is no mesh, or when the primitive's
    // parameters make no shape, which is logged once per change of the parameters.
    std::shared_ptr<const Mesh> drawnMesh() const;

    void created() override;

private:
    struct Key {
        const Mesh* mesh;
        PrimitiveShape primitive;
        vec3 size;
        float radius, height, tubeRadius;
        int segments, rings;
        bool flat;
        bool operator==(const Key&) const = default;
    };
    Key key() const;

    mutable Key built_{};
    mutable bool hasBuilt_ = false;
    mutable std::shared_ptr<const Mesh> drawn_;
};

// The primitive with the given parameters (those that it does not use are ignored). Throws RenderError
// when they make no shape; None gives an empty mesh.
Mesh makePrimitive(PrimitiveShape shape, const vec3& size, float radius, float height, float tubeRadius,
                   int segments, int rings);

}  // namespace gg
