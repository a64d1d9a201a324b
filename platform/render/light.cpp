/*
 * Each light adds itself to its world's render scene on creation, and shown filters that list
 * afresh on every call.
 */
#include "platform/render/light.h"

#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace gg {

GG_ENUM(LightKind, {"Directional", 0}, {"Ambient", 1});

GG_REGISTER(Light, Behaviour, "Light") {
    t.field("kind", &Light::kind).field("colour", &Light::colour).field("intensity", &Light::intensity);
}

vec3 Light::direction() const {
    return object().forward();
}

void Light::created() {
    RenderScene::of(world()).lights().add(*this);
}

// The returned pointers do not own the lights, so use them at once instead of storing them.
std::vector<Light*> Light::shown(World& world) {
    std::vector<Light*> out;
    for (auto& r : RenderScene::of(world).lights().items())
        if (r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

}  // namespace gg
