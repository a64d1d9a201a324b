// A path follower's state: how far along its track it is and how fast it goes. The follower component
// advances it by the scaled frame step and places its object at the distance reached.
#pragma once

namespace gg {

class PathProgress {
public:
    // Throws PathError for a length that is negative or not a finite number.
    explicit PathProgress(float trackLength = 0);

    float trackLength() const { return static_cast<float>(length_); }
    // For a track that changed; the distance is kept, clamped into the new length.
    void setTrackLength(float length);

    // Kept in double: a float sum of per-frame steps drifts by centimetres over a long run.
    float distance() const { return static_cast<float>(distance_); }
    void setDistance(float distance);  // clamped to 0..track length

    // World units per second along the track. Any finite value applies from the next advance; 0 stands
    // still and a negative speed runs back towards the start. Throws PathError for NaN or infinity.
    float speed() const { return speed_; }
    void setSpeed(float unitsPerSecond);

    // Moves by speed times step (seconds of game time) and holds at either end; no loop. A step that is
    // not positive (a frozen clock) moves nothing.
    void advance(float step);
    bool atEnd() const { return distance_ >= length_; }

private:
    double length_ = 0;
    double distance_ = 0;
    float speed_ = 0;
};

}  // namespace gg
