#include "platform/runtime/windowed_loop.h"

// The browser has a loop of its own (web_loop.cpp).
#ifndef __EMSCRIPTEN__

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/audio/open_audio_output.h"
#include "platform/core/log.h"
#include "platform/device/desktop_bridge.h"
#include "platform/device/device_services.h"
#include "platform/input/input_state.h"
#include "platform/media/audio_system.h"
#include "platform/render/gl/gl_install.h"
#include "platform/render/gl/imgui_overlay.h"
#include "platform/render/render_system.h"
#include "platform/runtime/controller_rumble.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/heap_trim.h"
#include "platform/runtime/screenshot_requests.h"
#include "platform/runtime/windowed_input.h"
#include "platform/runtime/windowed_window.h"
#include "platform/ui/overlay_system.h"

namespace gg {

namespace {

using Clock = std::chrono::steady_clock;

// Scales the finished screen into the window's drawable, keeping nothing else.
void presentTo(SdlGlWindow& window, const GlFramebuffer& screen) {
    int w = 0, h = 0;
    window.drawableSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.readFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.swap();
}

}  // namespace

int runWindowed(const EngineOptions& options, const WindowedRunOptions& wo,
                std::unique_ptr<InputSource> input) {
    auto noWindow = [](const std::string& why) {
        std::cout << "error: no game window on this machine (" << why
                  << "); run it without one: build/gallop --headless" << std::endl;
        return 1;
    };
    // Without a display server SDL would probe for one noisily and then fall back on offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return noWindow("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    std::unique_ptr<SdlGlWindow> window;
    try {
        WindowOptions o;
        o.width = wo.windowWidth;
        o.height = wo.windowHeight;
        window = std::make_unique<SdlGlWindow>(o);
    } catch (const GlUnavailable& e) {
        return noWindow(e.what());
    }

    bool written = true;
    {
        Engine engine(options);
        World& world = engine.world();
        // The window's events always go through the device input (it knows the window's sizes); it
        // plays only when no other input source was given.
        auto windowInputOwned = std::make_unique<WindowedInput>();
        WindowedInput& windowInput = *windowInputOwned;
        if (!engine.useGivenOrScriptedInput(std::move(input))) engine.setInput(std::move(windowInputOwned));
        // The speaker when there is one; the silent output (with a warning line) when not.
        AudioSystem::of(world).setOutput(openAudioOutput(true));
        // Vibrations rumble a game controller (or are logged without one).
        auto rumble = std::make_shared<ControllerRumble>();
        DeviceServices::of(world).setBridge(std::make_shared<DesktopBridge>(rumble));

        auto syncSize = [&] {
            int dw = 0, dh = 0, ww = 0, wh = 0;
            window->drawableSize(dw, dh);
            SDL_GetWindowSize(window->window(), &ww, &wh);
            windowInput.setSizes(dw, dh, ww, wh);
            world.device().screenWidth = std::max(dw, 1);
            world.device().screenHeight = std::max(dh, 1);
        };
        syncSize();

        GlRenderSettings settings;
        settings.screenSamples = wo.samples;
        SdlGlWindow& win = *window;
        GlRenderDevice& device = installGlRenderer(
            world, settings, [&win](const GlFramebuffer& screen) { presentTo(win, screen); });
        OverlaySystem::of(world).setBackend(
            std::make_unique<ImGuiOverlay>(world.service<InputState>(), device));

        try {
            engine.start();
        } catch (const std::exception& e) {
            Log::error(e.what());
            return 1;
        }

        // What loading the first scene and compiling the driver's shaders freed goes back now; later
        // frees (a level left, the next one built) once a second, when they add up.
        HeapTrimmer heap;
        heap.trim();
        Clock::time_point heapChecked = Clock::now();

        bool paused = false;
        bool running = true;
        Clock::time_point last = Clock::now();
        ScreenshotRequests shots(options.screenshots);
        while (running) {
            SDL_Event e;
            bool quit = false;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) quit = true;
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_ESCAPE) quit = true;
                if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
                    window->setFullscreen(!window->fullscreen());
                if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN)
                        paused = true;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN ||
                        e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_EXPOSED)
                        paused = (SDL_GetWindowFlags(window->window()) & SDL_WINDOW_MINIMIZED) != 0;
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                }
                windowInput.handle(e);
                rumble->handle(e);
            }
            if (quit) break;
            if (paused) {
                // Nothing is stepped or drawn; the clock starts afresh when the window comes back.
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            syncSize();
            if (options.frames >= 0 && engine.framesRun() >= options.frames) break;
            shots.askFor(engine.framesRun(), RenderSystem::of(world));
            const Clock::time_point now = Clock::now();
            // A long stall (a dragged window, a debugger) counts as a quarter second at most.
            const double step = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
            last = now;
            running = engine.stepFrame(step);
            if (now - heapChecked >= std::chrono::seconds(1)) {
                heap.check();
                heapChecked = now;
            }

            const int target = world.time().targetFrameRate;
            if (target > 0) {
                const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / target));
                std::this_thread::sleep_until(due);
            }
        }
        written = shots.allWritten();
        engine.endRecording();
        // As a headless run does, so that a window's run and its replay can be compared.
        if (options.dumpPrefs) std::cout << "prefs: " << engine.prefs().dumpJson() << std::endl;
        // The World (with the renderer and the overlay) goes here, while the GL context still exists.
    }
    window.reset();
    return written ? 0 : 1;
}

}  // namespace gg

#endif  // __EMSCRIPTEN__
