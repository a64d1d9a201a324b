/*
 * Keeps a distance within 0..length while speed and time steps move it. Each setter rejects or
 * clamps its input before storing it, so advance can rely on finite values.
 */
#include "platform/path/path_progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/path/path_error.h"

namespace gg {

PathProgress::PathProgress(float trackLength) {
    setTrackLength(trackLength);
}

void PathProgress::setTrackLength(float length) {
    if (!std::isfinite(length) || length < 0)
        throw PathError("path progress: track length must be a finite number of at least 0, got " +
                        std::to_string(length));
    length_ = length;
    // A shorter track pulls the distance back to its end; a longer one leaves it alone.
    distance_ = std::min(distance_, length_);
}

void PathProgress::setDistance(float distance) {
    // NaN lands at the start, like any other distance below it.
    distance_ = distance > 0 ? std::min(static_cast<double>(distance), length_) : 0.0;
}

void PathProgress::setSpeed(float unitsPerSecond) {
    if (!std::isfinite(unitsPerSecond))
        throw PathError("path progress: speed must be a finite number, got " +
                        std::to_string(unitsPerSecond));
    speed_ = unitsPerSecond;
}

void PathProgress::advance(float step) {
    // Written as a negation so that NaN is turned away too.
    if (!(step > 0) || !std::isfinite(step)) return;
    // With length 10, distance 9.5 and speed 4, a step of 0.5 would reach 11.5 and stops at 10.
    distance_ = std::clamp(distance_ + static_cast<double>(speed_) * step, 0.0, length_);
}

}  // namespace gg
