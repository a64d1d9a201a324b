// Generators for the primitives the game's art is made of: box, plane, sphere, capsule, cylinder,
// cone, torus, and a ribbon between left and right edge points (the track). Every mesh is centred on
// the origin with y up, has smooth normals within a surface and hard edges between surfaces (caps,
// box faces), and UVs. Parameters that make no shape (a radius not above 0, fewer than 3 segments)
// throw RenderError naming the primitive and the parameter.
#pragma once
#include <span>

#include "platform/render/mesh.h"

namespace gg {

// 24 vertices, 12 triangles.
Mesh makeBox(const vec3& size = vec3(1.0f));
// A grid in the xz plane facing +y: (divisions + 1)^2 vertices, 2 divisions^2 triangles.
Mesh makePlane(const vec2& size = vec2(1.0f), int divisions = 1);
// Latitude rings from pole to pole: (rings + 1)(segments + 1) vertices, 2 segments (rings - 1)
// triangles (the pole rows have no degenerate triangles).
Mesh makeSphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Along y, `height` from end to end (at least 2 radius; less gives a sphere); `rings` latitude rows per
// half sphere: 2 (rings + 1)(segments + 1) vertices, 4 rings segments triangles.
Mesh makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 6);
// Along y with caps: 4 segments + 6 vertices, 4 segments triangles.
Mesh makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
// Base at y = -height / 2, apex at +height / 2, with a base cap: 3 segments + 4 vertices,
// 2 segments triangles.
Mesh makeCone(float radius = 0.5f, float height = 1.0f, int segments = 16);
// The ring lies in the xz plane around y: (segments + 1)(sides + 1) vertices, 2 segments sides
// triangles.
Mesh makeTorus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24, int sides = 12);
// A strip through pairs of edge points, facing the side from which `left` is on the left when looking
// along the strip (up, for a track on the ground). 2 n vertices, 2 (n - 1) triangles; u runs 0 at the
// left edge to 1 at the right, v is the distance along the centre line divided by `vScale`.
// Needs at least two pairs and as many left as right points.
Mesh makeRibbon(std::span<const vec3> left, std::span<const vec3> right, float vScale = 1.0f);

}  // namespace gg
