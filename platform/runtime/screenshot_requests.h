// The --screenshot requests of a run: each is asked for in its frame, and at the end of the run every
// one must have been written whole; a failed write or a frame the run never reached makes the run fail.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/engine_options.h"

namespace gg {

class RenderSystem;

class ScreenshotRequests {
public:
    explicit ScreenshotRequests(std::vector<ScreenshotRequest> requests);
    // Asks the render system for the captures of this frame.
    void askFor(long frame, RenderSystem& render);
    // After the run: logs an error for each capture not written (a failed write, a frame never reached)
    // and returns whether all were written.
    bool allWritten() const;

private:
    struct Outcome {
        ScreenshotRequest request;
        bool asked = false;
        bool written = false;
    };
    std::vector<std::shared_ptr<Outcome>> outcomes_;
};

}  // namespace gg
