// Lights: shown lights light the scene, so swapping which light object is shown swaps the lighting
// from the next drawn frame. A directional light shines along its object's forward (+z) axis; an
// ambient light adds its colour evenly.
#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace gg {

class World;

enum class LightKind { Directional, Ambient };

class Light : public Behaviour {
public:
    LightKind kind = LightKind::Directional;
    Color colour = Color::white();
    float intensity = 1.0f;

    // The direction the light travels, in world space (the object's forward).
    vec3 direction() const;
    // Colour times intensity (alpha kept).
    Color radiance() const {
        return {colour.r * intensity, colour.g * intensity, colour.b * intensity, colour.a};
    }

    // The lights that light the scene now: enabled, on shown objects, in creation order.
    static std::vector<Light*> shown(World& world);

    void created() override;
};

}  // namespace gg
