// Track components: a track object holding its spline, the path follower that carries an object along
// it, and a placement component that puts level content at a distance and a lane along a track.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/path/path_progress.h"
#include "platform/path/spline.h"
#include "platform/path/track_placement.h"

namespace gg {

// A track: control points in the object's local space, or segments ([{"type": "straight", ...}], see
// track_description.h). The spline is built in world space when the track is first used.
class Track : public Behaviour {
public:
    std::vector<vec3> points;
    nlohmann::json segments;
    float laneWidth = 1.0f;
    float width = 4.0f;  // full width of the ribbon, for drawing and steering bounds

    const Spline& spline();
    TrackPlacement placement() { return TrackPlacement(spline(), laneWidth); }
    float length() { return spline().length(); }

private:
    std::unique_ptr<Spline> spline_;
};

// Carries its object along a track at `speed` units per second of scaled game time, facing along the
// curve (its local x runs across the track). It holds still while the track object is not shown and
// stops at the end.
class PathFollower : public Behaviour {
public:
    Ref<Track> track;
    float speed = 0;
    float distance = 0;  // where it starts, and where it is

    void beforeFirstFrame() override;
    void everyFrame() override;
    void setSpeed(float s) { speed = s; }
    bool atEnd() const { return reachedEnd_; }
    // Places the object at the current distance at once.
    void snap();

private:
    PathProgress progress_;  // keeps the distance in double precision over long runs
    bool progressReady_ = false;
    bool reachedEnd_ = false;
};

// Puts its object on a track at a distance, a lane (times the track's lane width) and a height, facing
// along the track, when created. Level files place pickups with it ("fruit at 42 m, lane -1").
class TrackPlaced : public Behaviour {
public:
    Ref<Track> track;
    float distance = 0;
    float lane = 0;
    float height = 0;
    bool faceAlong = true;
    void created() override;
};

}  // namespace gg
