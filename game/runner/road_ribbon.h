// The drawn road of a runner level: a ribbon mesh between two sideways offsets of a track (the road
// itself, or a curb at its edge), built once from the track's edges and shown by the MeshDisplay on
// the same object. It sits beside the track object, so the road stays when a loss switches the track off.
#pragma once
#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/path/track.h"

namespace gallop {

class RoadRibbon : public Behaviour {
public:
    Ref<Track> track;
    float fromSide = -2.0f;  // sideways offsets, positive to the right of the track
    float toSide = 2.0f;
    float lift = 0.0f;     // above the track's surface
    float spacing = 1.0f;  // distance between cross-sections

    void created() override;
};

}  // namespace gallop
