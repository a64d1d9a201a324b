/*
 * Turns track data into a world-space spline on first use and places objects on it. A follower
 * copies its public distance into its progress state, advances that by the frame step, copies the
 * result back and snaps to the spline; placed objects are positioned once, on creation.
 */
#include "platform/path/track.h"

#include <stdexcept>

#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/path/track_description.h"

namespace gg {

// Built once and kept, so later changes to the points, segments or the object's transform do not
// reach it. Segments win over points unless null.
const Spline& Track::spline() {
    if (spline_) return *spline_;
    std::vector<vec3> local = points;
    if (!segments.is_null()) local = trackFromJson(segments, object().path()).points();
    std::vector<vec3> world;
    world.reserve(local.size());
    for (auto& p : local) world.push_back(object().transformPoint(p));
    spline_ = std::make_unique<Spline>(std::move(world), object().path());
    return *spline_;
}

void PathFollower::beforeFirstFrame() {
    if (track) snap();
}

void PathFollower::snap() {
    if (!track) return;
    const TrackFrame f = track->spline().frameAt(distance);
    object().setPosition(f.position);
    object().setRotation(f.rotation);
}

void PathFollower::everyFrame() {
    if (!track || !track->object().isShown()) return;
    if (!progressReady_) {
        progress_.setTrackLength(track->length());
        progress_.setDistance(distance);
        progressReady_ = true;
    }
    // The float matches what the last frame stored unless someone wrote to it, so the finer double
    // is replaced only then.
    if (distance != progress_.distance()) progress_.setDistance(distance);  // moved from outside
    // Rests at the end until distance is set back, which makes atEnd() false and resumes the run.
    if (reachedEnd_ && progress_.atEnd()) return;
    progress_.setSpeed(speed);
    progress_.advance(world().time().deltaTime);
    distance = progress_.distance();
    reachedEnd_ = progress_.atEnd();
    snap();
}

void TrackPlaced::created() {
    // Unlike a follower, which idles without a track, this one refuses to be created.
    if (!track) throw std::runtime_error("'" + object().path() + "': TrackPlaced has no track");
    const Placement p = track->placement().atLane(distance, lane, height);
    object().setPosition(p.position);
    if (faceAlong) object().setRotation(p.rotation);
}

GG_REGISTER(Track, Behaviour, "Track") {
    t.field("points", &Track::points)
        .field("segments", &Track::segments)
        .field("laneWidth", &Track::laneWidth)
        .field("width", &Track::width)
        .order(-1000);
}
// The progress state is not registered; it is seeded from `distance` on the first frame the track
// is shown.
GG_REGISTER(PathFollower, Behaviour, "PathFollower") {
    t.field("track", &PathFollower::track)
        .field("speed", &PathFollower::speed)
        .field("distance", &PathFollower::distance);
}
GG_REGISTER(TrackPlaced, Behaviour, "TrackPlaced") {
    t.field("track", &TrackPlaced::track)
        .field("distance", &TrackPlaced::distance)
        .field("lane", &TrackPlaced::lane)
        .field("height", &TrackPlaced::height)
        .field("faceAlong", &TrackPlaced::faceAlong);
}

}  // namespace gg
