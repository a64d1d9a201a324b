// The GLSL sources of the renderer's programs: lit meshes (directional lights, ambient, fog), the sky
// gradient, and textured quads (UI, text, particles, lines, blob shadows).
#pragma once

namespace gg::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// The most directional lights a mesh draw takes; further ones are left out.
constexpr int kMaxLights = 4;

// Quad shading modes (uniform uMode).
constexpr int kQuadTextured = 0;  // texture times vertex colour
constexpr int kQuadSoftDisc = 1;  // vertex colour faded to the edge of a disc over the uv square

}  // namespace gg::shaders
