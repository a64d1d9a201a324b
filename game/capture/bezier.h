// Bezier: moves its object once along the quadratic Bezier curve through three markers (start, control
// point, end) in ztime seconds of game time, each time the middle mouse button is pressed.
#pragma once
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gallop {

class Bezier : public Behaviour {
public:
    std::vector<Ref<SceneObject>> trans;  // the three markers
    vec3 p0{0.0f}, p1{0.0f}, p2{0.0f};    // their world positions at creation
    float timer = 10;                     // the curve parameter; above 1 the object idles
    float speed = 1;                      // reset on each restart; the motion does not use it
    float ztime = 1;                      // seconds for the whole run

    // Takes the markers' positions. Throws CaptureError with fewer than three markers or a missing one.
    void created() override;
    void everyFrame() override;

    vec3 GetBezierPos(float t) const;
};

}  // namespace gallop
