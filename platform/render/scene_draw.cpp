/*
 * Turns the components registered with the RenderScene into one flat SceneDraw for a single
 * camera. The camera's view is filled in first, then each kind of component is walked in turn,
 * leaving out those that are switched off or have nothing to draw. Particles, line points and
 * texts are passed as views of the components' own data, so the result must be used before those
 * components change.
 */
#include "platform/render/scene_draw.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/blend_shape_display.h"
#include "platform/render/camera.h"
#include "platform/render/line_display.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scene.h"

namespace gg {

SceneDraw collectScene(World& world, const Camera& camera, bool withContent) {
    RenderScene& scene = RenderScene::of(world);
    SceneDraw d;
    d.camera.camera = &camera;
    d.camera.view = camera.viewMatrix();
    d.camera.projection = camera.projectionMatrix();
    d.camera.position = camera.object().position();
    d.camera.forward = camera.object().forward();
    d.camera.clearColour = camera.clearColour;
    d.camera.width = camera.imageWidth();
    d.camera.height = camera.imageHeight();
    if (!withContent) return d;

    for (auto& r : scene.lights().items())
        if (r->isActiveAndEnabled()) d.lights.push_back({r->kind, r->direction(), r->radiance()});
    for (auto& r : scene.meshes().items())
        if (r->isActiveAndEnabled())
            if (auto m = r->drawnMesh(); m && !m->indices.empty())
                d.meshes.push_back(
                    {std::move(m), r->object().localToWorld(), r->colour, r->shading, r->doubleSided});
    // These join the same list as the plain meshes, so a device treats both alike; they come after
    // all plain meshes whatever their creation order.
    for (auto& r : scene.blendShapeMeshes().items())
        if (r->isActiveAndEnabled())
            if (auto m = r->drawnMesh(); m && !m->indices.empty())
                d.meshes.push_back(
                    {std::move(m), r->object().localToWorld(), r->colour, r->shading, r->doubleSided});
    // Local particles need the object's placement: with the object at (5, 0, 0), unrotated and
    // unscaled, a particle at (0, 1, 0) is drawn at (5, 1, 0). World particles already hold world
    // positions, so a placement would move them twice.
    for (auto& r : scene.particleSystems().items())
        if (r->isActiveAndEnabled() && r->liveCount() > 0)
            d.particles.push_back({r->particles(), r->space == ParticleSpace::Local
                                                       ? r->object().localToWorld()
                                                       : glm::mat4(1.0f)});
    // A single point spans no segment, so a line needs two.
    for (auto& r : scene.lines().items())
        if (r->isActiveAndEnabled() && r->pointCount() >= 2)
            d.lines.push_back({r->points, r->width, r->colour, r->closed});
    for (auto& r : scene.texts().items())
        if (r->isActiveAndEnabled() && !r->text.empty())
            d.texts.push_back({r->text, r->object().localToWorld(), r->colour, r->size, r->alignment,
                               r->outline, r->fitWidth});
    return d;
}

}  // namespace gg
