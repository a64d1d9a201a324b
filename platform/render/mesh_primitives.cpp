/*
 * Builds triangle meshes by appending vertices to a Mesh and then indices that refer to them. Each
 * maker runs its parameter checks before it creates the mesh, so a refused parameter throws with
 * nothing half built. Sphere, capsule, cylinder and cone describe their outline as LatheRow
 * entries from top to bottom and hand them to addLathe; cylinder and cone then close their flat
 * ends with addCap. Both helpers start from the current vertex count, so they can append to a mesh
 * that already holds another surface. Box, plane, torus and ribbon write their vertices and
 * indices directly.
 */
#include "platform/render/mesh_primitives.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/render/render_error.h"

namespace gg {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Written as !(v > 0) rather than v <= 0 so that NaN is refused too, since every ordered
// comparison with NaN is false.
void requirePositive(const char* shape, const char* what, float v) {
    if (!(v > 0.0f))
        throw RenderError(std::string(shape) + ": " + what + " must be above 0, got " + std::to_string(v));
}
void requireAtLeast(const char* shape, const char* what, int v, int least) {
    if (v < least)
        throw RenderError(std::string(shape) + ": " + what + " must be at least " + std::to_string(least) +
                          ", got " + std::to_string(v));
}

// One row of a surface of revolution about y: its radius, height and the normal's radial and
// vertical parts.
struct LatheRow {
    // The two normal parts need not have unit length, because addLathe normalises them. v is the
    // texture coordinate shared by the whole row.
    float radius, y, normalRadial, normalY, v;
};

// Rows from top to bottom, segments + 1 vertices each (the seam repeats for its UVs). Quads between
// rows become two triangles, leaving out the one that would collapse at a row of radius 0.
void addLathe(Mesh& m, std::span<const LatheRow> rows, int segments) {
    // Must be read before the first vertex is added: the cylinder and cone rely on indices being
    // offset by whatever the mesh already holds.
    const auto base = static_cast<uint32_t>(m.positions.size());
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (const LatheRow& r : rows)
        for (int j = 0; j <= segments; ++j) {
            // Angle 0 points along +z and grows towards +x; addCap uses the same convention, so
            // cap rims line up with the side's end rows.
            const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float s = std::sin(a), c = std::cos(a);
            m.positions.emplace_back(r.radius * s, r.y, r.radius * c);
            m.normals.push_back(glm::normalize(vec3(r.normalRadial * s, r.normalY, r.normalRadial * c)));
            m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments), r.v);
        }
    // Written as i + 1 < size because size() - 1 would wrap round for an empty span.
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (uint32_t j = 0; j < stride - 1; ++j) {
            const uint32_t u0 = base + static_cast<uint32_t>(i) * stride + j;
            const uint32_t l0 = u0 + stride;
            // At radius 0 the vertices u0 and u0 + 1 share one position, so only the other
            // triangle of the quad has an area. The order is counter-clockwise seen from outside.
            // With base 0 and 4 segments the stride is 5, and the first quad gives {0, 5, 1} and
            // {1, 5, 6}.
            if (rows[i].radius > 0.0f) m.indices.insert(m.indices.end(), {u0, l0, u0 + 1});
            if (rows[i + 1].radius > 0.0f) m.indices.insert(m.indices.end(), {u0 + 1, l0, l0 + 1});
        }
}

// A flat disc at height y facing up or down: a centre vertex and a ring of segments + 1.
void addCap(Mesh& m, float radius, float y, bool up, int segments) {
    // The cap gets its own ring instead of sharing the side's vertices, because its normal differs
    // and sharing would smooth the hard edge.
    const auto centre = static_cast<uint32_t>(m.positions.size());
    const vec3 normal(0, up ? 1.0f : -1.0f, 0);
    m.positions.emplace_back(0, y, 0);
    m.normals.push_back(normal);
    m.uvs.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
        const float a = kTau * static_cast<float>(j) / static_cast<float>(segments);
        const float s = std::sin(a), c = std::cos(a);
        m.positions.emplace_back(radius * s, y, radius * c);
        m.normals.push_back(normal);
        // Maps the disc onto the circle of radius 0.5 about (0.5, 0.5), so the texture lies flat
        // across the cap instead of wrapping round it.
        m.uvs.emplace_back(0.5f + 0.5f * s, 0.5f + 0.5f * c);
    }
    for (int j = 0; j < segments; ++j) {
        // Ring vertex j sits right after the centre. Going from +z towards +x is counter-clockwise
        // seen from above, so the downward cap swaps the last two indices. The largest index, a +
        // 1 at j = segments - 1, is the repeated seam vertex.
        const uint32_t a = centre + 1 + static_cast<uint32_t>(j);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

}  // namespace

Mesh makeBox(const vec3& size) {
    requirePositive("Box", "width", size.x);
    requirePositive("Box", "height", size.y);
    requirePositive("Box", "depth", size.z);
    const vec3 h = 0.5f * size;
    struct Face {
        // u is the direction in which the texture's u grows across the face; the third axis is
        // derived from these two.
        vec3 normal, u;
    };
    static constexpr Face faces[] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}},
                                     {{0, 1, 0}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}},
                                     {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}};
    Mesh m;
    for (const Face& f : faces) {
        // v = n x u makes u x v = n, so the corners below run counter-clockwise about the normal.
        const vec3 v = glm::cross(f.normal, f.u);
        const auto base = static_cast<uint32_t>(m.positions.size());
        const vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const vec2& c : corners) {
            // The normal picks one axis and u and v the other two, so scaling by the half extents
            // lands on a box corner. For size (2, 4, 6) the +x face has v = (0, 1, 0), and its
            // corner (-1, -1) becomes (1, -2, 3).
            m.positions.push_back(h * (f.normal + c.x * f.u + c.y * v));
            m.normals.push_back(f.normal);
            m.uvs.emplace_back(0.5f * (c.x + 1), 0.5f * (c.y + 1));
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

Mesh makePlane(const vec2& size, int divisions) {
    requirePositive("Plane", "width", size.x);
    requirePositive("Plane", "depth", size.y);
    requireAtLeast("Plane", "divisions", divisions, 1);
    Mesh m;
    // Vertices per row, one more than the cells. size.y is the extent along z, not a height.
    const auto row = static_cast<uint32_t>(divisions + 1);
    for (int i = 0; i <= divisions; ++i)
        for (int j = 0; j <= divisions; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(divisions);
            const float v = static_cast<float>(i) / static_cast<float>(divisions);
            m.positions.emplace_back((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y);
            m.normals.emplace_back(0, 1, 0);
            m.uvs.emplace_back(u, v);
        }
    for (uint32_t i = 0; i < row - 1; ++i)
        for (uint32_t j = 0; j < row - 1; ++j) {
            // The first digit steps along x and the second along z. With 2 divisions a row has 3
            // vertices, so the cell i = 1, j = 1 uses p00 = 4, p01 = 7, p10 = 5 and p11 = 8. Both
            // triangles are counter-clockwise seen from above, matching the +y normals.
            const uint32_t p00 = i * row + j, p01 = p00 + row, p10 = p00 + 1, p11 = p01 + 1;
            m.indices.insert(m.indices.end(), {p00, p01, p10, p10, p01, p11});
        }
    return m;
}

Mesh makeSphere(float radius, int segments, int rings) {
    requirePositive("Sphere", "radius", radius);
    requireAtLeast("Sphere", "segments", segments, 3);
    // One ring would leave just the two pole rows, both of radius 0, and so no triangles at all.
    requireAtLeast("Sphere", "rings", rings, 2);
    std::vector<LatheRow> rows;
    for (int i = 0; i <= rings; ++i) {
        const float lat =
            std::numbers::pi_v<float> * (0.5f - static_cast<float>(i) / static_cast<float>(rings));
        // The cosine of a float close to pi / 2 is not exactly 0. The pole rows are set to exactly
        // 0 because addLathe tests the radius to leave out collapsed triangles.
        const float c = i == 0 || i == rings ? 0.0f : std::cos(lat);
        const float s = std::sin(lat);
        rows.push_back(
            {radius * c, radius * s, c, s, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    Mesh m;
    addLathe(m, rows, segments);
    return m;
}

Mesh makeCapsule(float radius, float height, int segments, int rings) {
    requirePositive("Capsule", "radius", radius);
    requireAtLeast("Capsule", "segments", segments, 3);
    requireAtLeast("Capsule", "rings", rings, 1);
    // Height is deliberately not refused when small: with radius 0.5, height 2 gives half = 0.5
    // and total = 2, while height 0.6 gives half = 0 and total = 1, a sphere.
    const float half = std::max(0.0f, 0.5f * height - radius);  // half the straight part
    const float total = 2.0f * (half + radius);
    std::vector<LatheRow> rows;
    // The equator appears twice, once at +half and once at -half, both with a horizontal normal.
    // The band addLathe builds between those two rows is the straight part.
    for (int half_ = 0; half_ < 2; ++half_) {
        const bool top = half_ == 0;
        for (int i = 0; i <= rings; ++i) {
            // Top: from the pole down to the equator; bottom: from the equator down to the pole.
            const float f = static_cast<float>(top ? rings - i : i) / static_cast<float>(rings);
            const float lat = 0.5f * std::numbers::pi_v<float> * f * (top ? 1.0f : -1.0f);
            const bool pole = (top && i == 0) || (!top && i == rings);
            const float c = pole ? 0.0f : std::cos(lat);
            const float s = std::sin(lat);
            const float y = (top ? half : -half) + radius * s;
            // v follows the height rather than the row number, so the texture is spread in
            // proportion over the straight part, from 1 at the top pole to 0 at the bottom.
            rows.push_back({radius * c, y, c, s, (y + 0.5f * total) / total});
        }
    }
    Mesh m;
    addLathe(m, rows, segments);
    return m;
}

Mesh makeCylinder(float radius, float height, int segments) {
    requirePositive("Cylinder", "radius", radius);
    requirePositive("Cylinder", "height", height);
    requireAtLeast("Cylinder", "segments", segments, 3);
    const float h = 0.5f * height;
    // Two rows with a purely radial normal are enough for the side, as nothing changes along its
    // height.
    const LatheRow rows[] = {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}};
    Mesh m;
    addLathe(m, rows, segments);
    addCap(m, radius, h, true, segments);
    addCap(m, radius, -h, false, segments);
    return m;
}

Mesh makeCone(float radius, float height, int segments) {
    requirePositive("Cone", "radius", radius);
    requirePositive("Cone", "height", height);
    requireAtLeast("Cone", "segments", segments, 3);
    const float h = 0.5f * height;
    // The side's outward normal is (height, radius) in (radial, up), normalised by the lathe.
    const LatheRow rows[] = {{0, h, height, radius, 1}, {radius, -h, height, radius, 0}};
    Mesh m;
    addLathe(m, rows, segments);
    addCap(m, radius, -h, false, segments);
    return m;
}

Mesh makeTorus(float radius, float tubeRadius, int segments, int sides) {
    requirePositive("Torus", "radius", radius);
    requirePositive("Torus", "tube radius", tubeRadius);
    requireAtLeast("Torus", "segments", segments, 3);
    requireAtLeast("Torus", "sides", sides, 3);
    Mesh m;
    const auto stride = static_cast<uint32_t>(segments + 1);
    // Row i goes round the tube (upwards at the outer edge), column j round the ring.
    for (int i = 0; i <= sides; ++i) {
        // phi = 0 is the outer edge. The last row repeats the first one's positions with v = 1
        // instead of 0, so the texture closes without running backwards.
        const float phi = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float cp = std::cos(phi), sp = std::sin(phi);
        for (int j = 0; j <= segments; ++j) {
            const float theta = kTau * static_cast<float>(j) / static_cast<float>(segments);
            const float st = std::sin(theta), ct = std::cos(theta);
            // Distance from the y axis: with radius 0.5 and tube radius 0.15 it runs from 0.65 at
            // the outer edge to 0.35 at the inner one.
            const float r = radius + tubeRadius * cp;
            m.positions.emplace_back(r * st, tubeRadius * sp, r * ct);
            m.normals.emplace_back(cp * st, sp, cp * ct);
            m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                               static_cast<float>(i) / static_cast<float>(sides));
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i)
        for (uint32_t j = 0; j < stride - 1; ++j) {
            // Rows climb at the outer edge, so the next row is the upper one here, the reverse of
            // addLathe. The triangles keep the same outward winding.
            const uint32_t l0 = i * stride + j, u0 = l0 + stride;
            m.indices.insert(m.indices.end(), {u0, l0, u0 + 1, u0 + 1, l0, l0 + 1});
        }
    return m;
}

Mesh makeRibbon(std::span<const vec3> left, std::span<const vec3> right, float vScale) {
    if (left.size() != right.size())
        throw RenderError("Ribbon: " + std::to_string(left.size()) + " left points but " +
                          std::to_string(right.size()) + " right points");
    if (left.size() < 2)
        throw RenderError("Ribbon: needs at least 2 pairs of edge points, got " +
                          std::to_string(left.size()));
    requirePositive("Ribbon", "v scale", vScale);
    Mesh m;
    float along = 0.0f;
    for (size_t i = 0; i < left.size(); ++i) {
        // The length is measured between midpoints of successive pairs, so both edges of a pair
        // share one v even in a bend. If the midpoints lie 3 apart and vScale is 2, v grows by
        // 1.5.
        if (i > 0) along += glm::distance(0.5f * (left[i] + right[i]), 0.5f * (left[i - 1] + right[i - 1]));
        m.positions.push_back(left[i]);
        m.positions.push_back(right[i]);
        m.uvs.emplace_back(0.0f, along / vScale);
        m.uvs.emplace_back(1.0f, along / vScale);
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(left.size()); ++i) {
        const uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        m.indices.insert(m.indices.end(), {l0, l1, r0, r0, l1, r1});
    }
    // No normals were added in the loop above, so this call has to come after the positions and
    // indices are complete.
    m.recalculateNormals();
    return m;
}

}  // namespace gg
