// The windowed run in a browser: the page's canvas is the window, and the browser calls one frame per
// display refresh, since a page may not loop on its own. Everything the loop needs lives on the heap
// for as long as the page does.
#ifdef __EMSCRIPTEN__

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/audio/open_audio_output.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_state.h"
#include "platform/media/audio_system.h"
#include "platform/render/gl/gl_install.h"
#include "platform/render/gl/imgui_overlay.h"
#include "platform/render/render_system.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/screenshot_requests.h"
#include "platform/runtime/web_page.h"
#include "platform/runtime/windowed_input.h"
#include "platform/runtime/windowed_loop.h"
#include "platform/runtime/windowed_window.h"
#include "platform/ui/overlay_system.h"

namespace gg {

namespace {

constexpr const char* kCanvas = "#canvas";
// Phones report up to 3 device pixels per CSS pixel; past 2 the fill cost grows faster than anyone sees.
constexpr double kMaxPixelRatio = 2.0;

struct WebRun {
    EngineOptions options;
    std::unique_ptr<SdlGlWindow> window;
    std::unique_ptr<Engine> engine;
    WindowedInput* input = nullptr;
    // A bot or a script plays with the headless run's fixed step, so its run is the same as there.
    bool fixedStep = false;
    double last = 0;
    bool firstFrameShown = false;
    std::unique_ptr<ScreenshotRequests> shots;
};

// What GL draws into: the canvas's backing store (SDL's drawable size counts the full device pixel
// ratio, which the loop caps).
void canvasSize(int& w, int& h) {
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
}

WebRun* theRun = nullptr;

void presentTo(const GlFramebuffer& screen) {
    int w = 0, h = 0;
    canvasSize(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.readFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.width(), screen.height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The canvas's backing store follows its CSS size (the page sizes it to the viewport) times the
// device pixel ratio, capped.
void fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
}

bool pageHidden() {
    EmscriptenVisibilityChangeEvent v{};
    return emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden;
}

void stop(const char* why, const std::string& detail) {
    emscripten_cancel_main_loop();
    // A --screenshot the run did not write makes it fail, as on the desktop.
    if (theRun && theRun->shots && !theRun->shots->allWritten() && std::string(why) == "ended") {
        webPageEvent("failed", "a screenshot of the run was not written");
        return;
    }
    webPageEvent(why, detail);
}

void frame(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    World& world = run.engine->world();
    SDL_Event e;
    while (SDL_PollEvent(&e)) run.input->handle(e);
    const double now = emscripten_get_now() / 1000.0;
    // A hidden page is paused, as a minimised window is: nothing is stepped or drawn, and the clock
    // starts afresh when it comes back.
    if (pageHidden()) {
        run.last = now;
        return;
    }
    fitCanvas();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    canvasSize(dw, dh);
    SDL_GetWindowSize(run.window->window(), &ww, &wh);
    run.input->setSizes(dw, dh, ww, wh);
    world.device().screenWidth = std::max(dw, 1);
    world.device().screenHeight = std::max(dh, 1);

    if (run.options.frames >= 0 && run.engine->framesRun() >= run.options.frames) {
        stop("ended", std::to_string(run.engine->framesRun()));
        return;
    }
    run.shots->askFor(run.engine->framesRun(), RenderSystem::of(world));
    const double step = run.fixedStep ? run.options.fixedStep : std::min(now - run.last, 0.25);
    run.last = now;
    bool running = false;
    try {
        running = run.engine->stepFrame(step);
    } catch (const std::exception& ex) {
        Log::error(ex.what());
        stop("failed", ex.what());
        return;
    }
    if (!run.firstFrameShown) {
        run.firstFrameShown = true;
        webPageEvent("first-frame", "");
    }
    if (!running) stop("ended", std::to_string(run.engine->framesRun()));
}

}  // namespace

int runWindowed(const EngineOptions& options, const WindowedRunOptions& wo,
                std::unique_ptr<InputSource> input) {
    auto* run = new WebRun;  // the page's for good: the browser calls frame() until the tab closes
    theRun = run;
    run->options = options;
    run->shots = std::make_unique<ScreenshotRequests>(options.screenshots);
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    try {
        WindowOptions o;
        o.width = std::max(1, static_cast<int>(cssW));
        o.height = std::max(1, static_cast<int>(cssH));
        o.resizable = false;  // the loop sizes the canvas itself (see fitCanvas)
        o.needsDisplay = false;
        run->window = std::make_unique<SdlGlWindow>(o);
    } catch (const GlUnavailable& e) {
        webPageEvent("failed", std::string("no WebGL2: ") + e.what());
        std::cout << "error: no WebGL2 context (" << e.what() << ")" << std::endl;
        return 1;
    }
    fitCanvas();

    run->engine = std::make_unique<Engine>(options);
    World& world = run->engine->world();
    auto windowInputOwned = std::make_unique<WindowedInput>();
    run->input = windowInputOwned.get();
    run->fixedStep = run->engine->useGivenOrScriptedInput(std::move(input));
    if (!run->fixedStep)
        run->engine->setInput(std::move(windowInputOwned));
    else
        windowInputOwned.release();  // the page's events are still drained into it; nothing reads them
    AudioSystem::of(world).setOutput(openAudioOutput(true));

    int dw = 0, dh = 0;
    canvasSize(dw, dh);
    world.device().screenWidth = std::max(dw, 1);
    world.device().screenHeight = std::max(dh, 1);

    GlRenderSettings settings;
    settings.screenSamples = wo.samples;
    GlRenderDevice& device = installGlRenderer(world, settings, presentTo);
    OverlaySystem::of(world).setBackend(std::make_unique<ImGuiOverlay>(world.service<InputState>(), device));
    try {
        run->engine->start();
    } catch (const std::exception& e) {
        Log::error(e.what());
        webPageEvent("failed", e.what());
        return 1;
    }
    run->last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg(frame, run, 0, 1);  // does not return
    return 0;
}

}  // namespace gg

// What the page's script (and the browser test through it) may ask the running game.
extern "C" {

// The preference store as one JSON object (the --dump-prefs line); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* gg_web_prefs_json() {
    const std::string json = gg::theRun ? gg::theRun->engine->prefs().dumpJson() : "null";
    char* out = static_cast<char*>(std::malloc(json.size() + 1));
    std::memcpy(out, json.c_str(), json.size() + 1);
    return out;
}

// The local position of the first shown object of that name, as [x, y, z]; null when there is none.
EMSCRIPTEN_KEEPALIVE char* gg_web_object_local_position(const char* name) {
    std::string text = "null";
    if (gg::theRun) {
        if (const gg::SceneObject* o = gg::theRun->engine->world().findByName(name)) {
            const gg::vec3 p = o->localPosition();
            text = "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
        }
    }
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The touches the engine saw in the last frame, as [[id, x, y], ...] in screen pixels.
EMSCRIPTEN_KEEPALIVE char* gg_web_touches() {
    std::string text = "[";
    if (gg::theRun) {
        for (const gg::Touch& t : gg::theRun->engine->world().service<gg::InputState>().touches()) {
            if (text.size() > 1) text += ",";
            text += "[" + std::to_string(t.id) + "," + std::to_string(t.position.x) + "," +
                    std::to_string(t.position.y) + "]";
        }
    }
    text += "]";
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The screen size the game lays out for, as [width, height] in pixels.
EMSCRIPTEN_KEEPALIVE char* gg_web_screen() {
    std::string text = "null";
    if (gg::theRun) {
        const auto& d = gg::theRun->engine->world().device();
        text = "[" + std::to_string(d.screenWidth) + "," + std::to_string(d.screenHeight) + "]";
    }
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Frames stepped so far.
EMSCRIPTEN_KEEPALIVE double gg_web_frames() {
    return gg::theRun ? static_cast<double>(gg::theRun->engine->framesRun()) : 0.0;
}
}

#endif  // __EMSCRIPTEN__
