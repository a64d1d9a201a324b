// RayReflect: draws a laser-like polyline from its object along its forward direction, bouncing off
// every collider it meets, up to maxReflectTimes hits within a length budget of maxDistance. The path
// is rebuilt each frame into the line display on the same object.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/line_display.h"

namespace gallop {

class RayReflect : public Behaviour {
public:
    float maxDistance = 50;
    int32_t maxReflectTimes = 10;
    Ref<LineDisplay> _lineRender;
    std::vector<vec3> _renderPoints;  // this frame's points, the emitter first

    void created() override;
    void everyFrame() override;

    // The hit points of a ray from `start` along `dir`, reflected at each hit, for at most `times` hits.
    // After each hit the budget `dis` loses the distance from the hit point to this object's position
    // (the emitter), not the length of the segment; the path ends at its last hit.
    std::vector<vec3> GetRenderPoints(vec3 start, vec3 dir, float dis, int32_t times) const;
};

}  // namespace gallop
