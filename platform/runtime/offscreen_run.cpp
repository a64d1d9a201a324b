/*
 * Runs the game without a visible window: makes the OpenGL context, builds an engine, swaps in the
 * real renderer and the ImGui overlay, then steps frames at the fixed step until the frame limit
 * or quit. A missing context, a scene that fails to load or a screenshot not written gives exit
 * code 1.
 */
#include "platform/runtime/offscreen_run.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "platform/core/log.h"
#include "platform/input/input_state.h"
#include "platform/render/gl/gl_install.h"
#include "platform/render/gl/imgui_overlay.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/offscreen_context.h"
#include "platform/runtime/screenshot_requests.h"
#include "platform/ui/overlay_system.h"

namespace gg {

int runOffscreen(const EngineOptions& options, std::unique_ptr<InputSource> input) {
    std::unique_ptr<OffscreenContext> context;
    try {
        context = std::make_unique<OffscreenContext>(options.screenWidth, options.screenHeight);
    } catch (const GlUnavailable& e) {
        Log::error(std::string("--render: no offscreen OpenGL context: ") + e.what());
        return 1;
    }
    bool written = true;
    {
        // The engine lives in this inner block so that it and its renderer are destroyed while the
        // context still exists.
        Engine engine(options);
        World& world = engine.world();
        engine.useGivenOrScriptedInput(std::move(input));
        GlRenderDevice& device = installGlRenderer(world);
        OverlaySystem::of(world).setBackend(
            std::make_unique<ImGuiOverlay>(world.service<InputState>(), device));
        try {
            engine.start();
        } catch (const std::exception& e) {
            Log::error(e.what());
            return 1;
        }
        long last = options.frames;
        if (last < 0 && !options.screenshots.empty()) {
            last = 0;
            // A screenshot of frame 9 needs ten frames run, hence the + 1; with several, the
            // latest decides.
            for (const ScreenshotRequest& s : options.screenshots) last = std::max(last, s.frame + 1);
        }
        RenderSystem& render = RenderSystem::of(world);
        ScreenshotRequests shots(options.screenshots);
        while (last < 0 || engine.framesRun() < last) {
            // Asked before the step, while framesRun is still the number of the frame about to
            // run.
            shots.askFor(engine.framesRun(), render);
            if (!engine.stepFrame(options.fixedStep)) break;
        }
        engine.endRecording();
        if (options.dumpPrefs) std::cout << "prefs: " << engine.prefs().dumpJson() << std::endl;
        written = shots.allWritten();
    }
    context.reset();
    return written ? 0 : 1;
}

}  // namespace gg
