/*
 * Converts elapsed seconds into whole stereo frames, mixes them and updates the totals, peak and
 * optional recording.
 */
#include "platform/audio/mix_capture_output.h"

#include <algorithm>
#include <cmath>

namespace gg {

MixCaptureOutput::MixCaptureOutput(int frequency, MixSettings settings, bool keepSamples)
    : mixer_(frequency, settings), keep_(keepSamples) {}

void MixCaptureOutput::timePassed(double seconds) {
    if (seconds <= 0) return;
    owed_ += seconds * mixer_.frequency();
    const int frames = static_cast<int>(std::floor(owed_));
    // At 44100 Hz a step of 0.0001 s owes 4.41 frames: 4 are mixed now and 0.41 waits for the next
    // call.
    owed_ -= frames;
    if (frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames) * 2);
    mixer_.mix(buffer_.data(), frames);
    frames_ += frames;
    clipped_ += CountClipped(buffer_.data(), buffer_.size());
    for (float s : buffer_) peak_ = std::max(peak_, std::abs(s));
    if (keep_) samples_.insert(samples_.end(), buffer_.begin(), buffer_.end());
}

}  // namespace gg
