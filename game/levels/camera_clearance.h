// Keeps a riding camera out of the level's geometry. After everything else in the frame has moved,
// the camera is placed where its rest offset puts it, unless that place, or the way ahead of it for
// `lookAhead` units, comes within `clearance` of something drawn that hangs above the point it looks
// at: then it goes down (not below that point) or up, whichever is nearer, far enough to pass under or
// over it, easing there before it gets there and back after. Whatever the easing has reached, nothing
// drawn stands between the point it looks at and the camera, nor within `margin` of the camera: if
// something does, the camera comes forward along the look until it is clear. So a camera that rides
// behind the runner never passes through a banner, a gate or a post, nor brushes past one filling the
// screen. The pickups the runner takes are no obstacles (`passThrough`).
#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"

namespace gg {

class World;

class CameraClearance : public Behaviour {
public:
    Ref<SceneObject> target;    // what the camera looks at; none: the camera's parent
    float targetHeight = 1.0f;  // the point looked from, above the target's origin
    float margin = 0.4f;        // kept between the camera and what it came in front of (> near plane)
    float clearance = 0.9f;     // room kept around what is drawn, at the camera and on its way ahead
    float lookAhead = 7.0f;     // how far ahead along its way the camera looks for what it must pass
    float speed = 3.0f;         // units a second the camera goes down and back up
    // Objects with these tags, and what is under them, are passed through: the pickups, small and
    // taken as the runner runs into them, are not in the way of the view.
    std::vector<std::string> passThrough = {"Fruit",   "Mushroom", "Wings",    "Hair",         "Bow",
                                            "Clothes", "Shoes",    "DirtyBow", "DirtyClothes", "DirtyShoes"};

    void created() override;
    // Places the camera for this frame.
    void place();
    // How far above (below, when negative) its rest place the camera is now.
    float offset() const { return offset_; }

    // A drawn mesh's box, with what takes world points into its space.
    struct Obstacle {
        glm::mat4 toLocal{1.0f};
        MeshBounds box;             // in the mesh's space
        vec3 grow{0.0f};            // one world unit in the mesh's space, per axis
        float bottom = 0, top = 0;  // the lowest and highest world heights of the box
    };
    // The drawn meshes of the World within `radius` of `centre`, leaving out those under `ignore` and
    // those tagged (or under an object tagged) with one of `passThrough`.
    static std::vector<Obstacle> obstaclesNear(World& world, const vec3& centre, float radius,
                                               const SceneObject* ignore,
                                               const std::vector<std::string>& passThrough = {});
    // Whether `o` or one of its ancestors carries one of the tags.
    static bool taggedWithin(const SceneObject& o, const std::vector<std::string>& tags);
    // Where the segment from `a` to `b` first enters an obstacle grown by `grow` on every side, as a
    // fraction of the segment (1: nowhere). An obstacle the segment starts in does not count.
    // Whether `at` is inside an obstacle grown by `grow` on every side.
    static bool inside(const std::vector<Obstacle>& obstacles, const vec3& at, float grow);
    static float firstHit(const std::vector<Obstacle>& obstacles, const vec3& a, const vec3& b,
                          float grow = 0);

private:
    vec3 rest_{0.0f};  // the local position the content gave
    bool hasRest_ = false;
    float offset_ = 0;  // how far above (below, when negative) its rest place the camera is now
};

}  // namespace gg
