/*
 * Rebuilds a reflected ray path each frame and hands it to the line display found when the
 * component was created. The emitter's position goes in first and the hits follow in order, so a
 * ray that meets nothing leaves a single point.
 */
#include "game/capture/ray_reflect.h"

#include "game/capture/capture_error.h"
#include "game/framework/game_namespace.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace gallop {

GG_REGISTER(RayReflect, Behaviour, "RayReflect") {
    t.field("maxDistance", &RayReflect::maxDistance).field("maxReflectTimes", &RayReflect::maxReflectTimes);
}

void RayReflect::created() {
    _lineRender = Ref<LineDisplay>(getComponent<LineDisplay>());
}

void RayReflect::everyFrame() {
    const SceneObject& self = object();
    _renderPoints.clear();
    _renderPoints.push_back(self.position());
    const std::vector<vec3> hits =
        GetRenderPoints(self.position(), self.forward(), maxDistance, maxReflectTimes);
    _renderPoints.insert(_renderPoints.end(), hits.begin(), hits.end());
    // A missing display is reported here, on the first frame that needs it, and not in created().
    if (!_lineRender) throw CaptureError("RayReflect on '" + self.path() + "': no LineDisplay on the object");
    _lineRender->setPoints(_renderPoints);
}

std::vector<vec3> RayReflect::GetRenderPoints(vec3 start, vec3 dir, float dis, int32_t times) const {
    std::vector<vec3> points;
    const vec3 emitter = object().position();
    const PhysicsSystem& physics = PhysicsSystem::of(world());
    while (times > 0 && dis > 0) {
        const std::optional<RaycastHit> hit = physics.raycast(start, dir, dis);
        if (!hit) break;
        points.push_back(hit->point);
        dir = reflect(dir, hit->normal);
        // The last allowed hit needs no further ray, so the budget and start are left alone.
        if (times == 1) break;
        // With a budget of 50, a hit 10 from the emitter leaves 40, and a next hit 30 from the
        // emitter leaves 10 for the third ray.
        dis -= glm::distance(hit->point, emitter);
        start = hit->point;
        --times;
    }
    return points;
}

}  // namespace gallop
