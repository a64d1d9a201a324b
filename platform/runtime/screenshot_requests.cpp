/*
 * Tracks each requested screenshot from asking to written. One counts as written only once its
 * capture reports back with an empty problem, so allWritten belongs after the last frame.
 */
#include "platform/runtime/screenshot_requests.h"

#include "platform/core/log.h"
#include "platform/render/render_system.h"

namespace gg {

ScreenshotRequests::ScreenshotRequests(std::vector<ScreenshotRequest> requests) {
    for (ScreenshotRequest& r : requests)
        outcomes_.push_back(std::make_shared<Outcome>(Outcome{std::move(r)}));
}

void ScreenshotRequests::askFor(long frame, RenderSystem& render) {
    for (const auto& o : outcomes_) {
        if (o->request.frame != frame || o->asked) continue;
        o->asked = true;
        // The callback holds its own share of the outcome, so it can still report after this
        // object is gone.
        render.captureScreen(o->request.file, [o](const std::string&, const std::string& problem) {
            o->written = problem.empty();
        });
    }
}

bool ScreenshotRequests::allWritten() const {
    bool all = true;
    // The loop goes on after a miss so that each unreached frame gets its own error line.
    for (const auto& o : outcomes_) {
        if (o->written) continue;
        all = false;
        // A failed write has logged its own error line.
        if (!o->asked)
            Log::error("--screenshot: frame " + std::to_string(o->request.frame) + " was never reached; '" +
                       o->request.file + "' was not written");
    }
    return all;
}

}  // namespace gg
