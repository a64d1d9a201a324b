/*
 * Holds the GLSL text for three programs: instanced meshes with lighting and fog, a sky gradient,
 * and quads that can also be cut to shapes. Within a pair, the vertex stage's outputs must match
 * the fragment stage's inputs in name and type. Attribute locations are a contract with the code
 * that fills the vertex buffers, and uniforms are found by name, so a renamed one is ignored
 * without an error. The version line has to stay directly after the opening bracket, because
 * GlShader looks for it there when it adapts a source for the web.
 */
#include "platform/render/gl/gl_shader_sources.h"

namespace gg::shaders {

// A matrix attribute takes one location per column: aModel fills 4 to 7 and aNormalMatrix 8 to 10,
// which is why aTint sits at 11. The normal leaves here unnormalised, and the fragment stage
// restores its length after interpolation.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
// Per instance (GlInstanceBuffer).
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
flat out vec4 vTint;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColour = aColour;
    vTint = aTint;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus: a light going (0, -1, 0) gives a
// normal of (0, 1, 0) its full colour. Directions are not normalised here, so they must arrive
// with unit length, and uLightCount must not exceed the arrays' 4. Back faces flip their normal so
// both sides are lit. Fog covers unlit meshes too and grows linearly: with a range of 80 to 320, a
// point 200 away is half fogged. The 0.001 floor avoids dividing by zero when both ends are equal.
// Alpha is left out of light and fog.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
flat in vec4 vTint;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColour[4];
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    vec4 base = vColour * vTint;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i)
            light += uLightColour[i] * max(dot(n, -uLightDirection[i]), 0.0);
        rgb *= light;
    }
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(rgb, uFogColour, fog), base.a);
}
)";

// One triangle over the whole screen; the fragment finds its view direction and grades from the
// horizon colour at eye level to the zenith colour higher up.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel to the far plane, divides by w and subtracts the camera position to get a
// view direction, so the matrix must include the camera's translation. Both branches give the
// plain horizon colour at dir.y = 0, which leaves no seam. The zenith colour is reached at dir.y =
// 0.5, 30 degrees up, with an even mix at 0.25; the ground colour is reached sooner, at -0.3.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 colour = dir.y >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.5, dir.y))
                               : mix(uHorizon, uGround, smoothstep(0.0, 0.3, -dir.y));
    fragColour = vec4(colour, 1.0);
}
)";

// Textured quads, and the UI's signed-distance shapes: a vertex whose shape kind is above 0 has its
// triangle cut to a rounded rectangle, a circle or a star, with an optional border band and a soft
// edge (shadows, glows). Distances are in the element's units and anti-aliased over one screen pixel,
// so a shape stays crisp at every size and scale. Valid in GL 3.3 core and, behind a prologue,
// in ES 3.0.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aLocal;
layout(location = 5) in vec4 aBorderColour;
layout(location = 7) in float aSlot;  // GlQuadBatch::kSlotLocation
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vUv;
out vec4 vShape;
out vec4 vLocal;
out vec4 vBorderColour;
flat out int vSlot;
void main() {
    vColour = aColour;
    vUv = aUv;
    vShape = aShape;
    vLocal = aLocal;
    vBorderColour = aBorderColour;
    vSlot = int(aSlot + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// In mode 1 the quad is a soft disc made from its UVs, with no texture read. Otherwise vShape
// holds kind, corner radius (for a star, the inner ratio), border width and softness, and vLocal
// holds the position from the centre and the half size. Distances are negative inside. For half
// size (50, 20) and radius 8, the point (50, 0) gives q = (8, -12) and distance 8 - 8 = 0, so
// coverage is one half there. The border is mixed in before coverage, so the outer edge trims it
// too. Discarding empty pixels also keeps them from writing depth.
const char* const kQuadFragment = R"(#version 330 core
precision highp float;
in vec4 vColour;
in vec2 vUv;
in vec4 vShape;
in vec4 vLocal;
in vec4 vBorderColour;
flat in int vSlot;
// One draw takes the runs of up to 8 textures (GlQuadBatch::kTextureSlots); arrays of samplers take
// constant indices only.
uniform sampler2D uTexture[8];
uniform int uMode;
out vec4 fragColour;
vec4 texel(vec2 uv) {
    switch (vSlot) {
        case 0: return texture(uTexture[0], uv);
        case 1: return texture(uTexture[1], uv);
        case 2: return texture(uTexture[2], uv);
        case 3: return texture(uTexture[3], uv);
        case 4: return texture(uTexture[4], uv);
        case 5: return texture(uTexture[5], uv);
        case 6: return texture(uTexture[6], uv);
        default: return texture(uTexture[7], uv);
    }
}

float roundedRectDistance(vec2 p, vec2 halfSize, float radius) {
    radius = min(radius, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Five tips, the first one up; `inner` is the inner corners' radius over the tips'.
float starDistance(vec2 p, float outer, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= outer;
    // The edge from the tip (0, 0 after the shift) to the inner corner at 36 degrees off the axis.
    vec2 corner = inner * outer * vec2(0.587785252, 0.809016994) - vec2(0.0, outer);
    float h = clamp(dot(p, corner) / dot(corner, corner), 0.0, 1.0);
    return length(p - corner * h) * sign(p.y * corner.x - p.x * corner.y);
}

float shapeDistance(int kind, vec2 p, vec2 halfSize, float corner) {
    if (kind == 1) return roundedRectDistance(p, halfSize, corner);
    if (kind == 2) return length(p) - min(halfSize.x, halfSize.y);
    return starDistance(p, min(halfSize.x, halfSize.y), corner);
}

void main() {
    if (uMode == 1) {
        float r = length(vUv * 2.0 - 1.0);
        fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.55, 1.0, r)));
    } else {
        fragColour = texel(vUv) * vColour;
        int kind = int(vShape.x + 0.5);
        if (kind > 0) {
            float d = shapeDistance(kind, vLocal.xy, vLocal.zw, vShape.y);
            float pixel = max(fwidth(d), 1e-4);
            float coverage;
            if (vShape.w > 0.0) {
                coverage = 1.0 - smoothstep(-vShape.w, vShape.w, d);
            } else {
                coverage = clamp(0.5 - d / pixel, 0.0, 1.0);
            }
            if (vShape.z > 0.0) {
                float band = clamp(0.5 + (d + vShape.z) / pixel, 0.0, 1.0);
                fragColour = mix(fragColour, vBorderColour, band);
            }
            fragColour.a *= coverage;
        }
    }
    if (fragColour.a <= 0.0) discard;
}
)";

}  // namespace gg::shaders
