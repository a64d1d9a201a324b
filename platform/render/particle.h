// One particle as plain data: what a particle system simulates and the renderer draws as a
// camera-facing square of `size` world units, tinted `colour`.
#pragma once
#include "platform/core/math.h"

namespace gg {

struct Particle {
    vec3 position{0.0f};  // in the system's simulation space (its object's local space, or the world)
    vec3 velocity{0.0f};
    float age = 0;       // seconds of game time since it was emitted
    float lifetime = 1;  // it dies when its age reaches this
    float startSize = 1;
    float size = 1;  // startSize times the size-over-life curve at its age
    Color startColour;
    Color colour;  // startColour times the colour-over-life gradient at its age
};

}  // namespace gg
