/*
 * Holds the GLSL text of three vertex and fragment pairs: meshes, sky and quads. A fragment source
 * reads its vertex source's outputs by name and type, so the two must change together. Attribute
 * locations are fixed in the text, and vertex data has to be laid out to match.
 */
#include "platform/render/gl/gl_shader_sources.h"

namespace gg::shaders {

// The world position goes on to the fragment stage for fog. The normal is not unit length here,
// because interpolation would shorten it anyway; the fragment stage normalises it.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// Light directions point the way the light travels, hence the minus: a normal of (0,1,0) under
// direction (0,-1,0) gets full light. uLightCount must not exceed the array size of 4, which
// equals kMaxLights. Fog also covers unlit meshes: with range (10, 50), a distance of 30 gives
// half fog. The 0.001 floor avoids dividing by zero when both ends are equal.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
uniform vec4 uTint;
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
    vec4 base = vColour * uTint;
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

// Unprojects the far-plane point and divides by w before subtracting the camera position. Both
// branches give uHorizon at dir.y 0, so no seam shows there.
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

// Location 1 is the colour here but the normal in the mesh program, so the vertex layouts are not
// interchangeable.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vUv;
void main() {
    vColour = aColour;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For the disc, r is 0 at the uv centre and 1 at the middle of each side; alpha is full up to
// 0.55, half at 0.775 and zero in the corners. The discard keeps invisible pixels from writing
// depth.
const char* const kQuadFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColour;
void main() {
    if (uMode == 1) {
        float r = length(vUv * 2.0 - 1.0);
        fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(0.55, 1.0, r)));
    } else {
        fragColour = texture(uTexture, vUv) * vColour;
    }
    if (fragColour.a <= 0.0) discard;
}
)";

}  // namespace gg::shaders
