// Offscreen frames at 540x960 with software OpenGL. RunnerFrame: a synthetic scene like a runner
// level (a ribbon track of 300 m, 200 low-poly pickups, a character with a blob shadow, a UI canvas
// with images and texts). ShippedLevel1Frame: the real thing, the Main scene with level 1 in play,
// steered by the shipped winning script of level 1 (its drags halved for the 540-pixel screen), drawn
// as `--headless --render` draws it (UI canvases and the overlay included).
// Budget: at least 60 frames per second, and under 2 ms of the frame's CPU time outside the GL driver
// (cpu_ms_outside_driver: the frame less the renderer's time in GL calls).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_install.h"
#include "platform/render/gl/imgui_overlay.h"
#include "platform/render/light.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/render_scene.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/offscreen_context.h"
#include "platform/ui/canvas.h"
#include "platform/ui/overlay_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

using namespace gg;

vec3 trackPoint(float z) {
    return {6.0f * std::sin(z * 0.02f), 0.0f, z};
}

struct RunnerScene {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<World> world;
    GlRenderDevice* device = nullptr;
    SceneObject* runner = nullptr;
    SceneObject* camera = nullptr;
    std::vector<SceneObject*> pickups;

    RunnerScene() {
        context = std::make_unique<OffscreenContext>(540, 960);
        world = std::make_unique<World>();
        world->makeCurrent();
        world->device().screenWidth = 540;
        world->device().screenHeight = 960;
        device = &installGlRenderer(*world);

        camera = &world->createObject("Camera");
        camera->addComponent<Camera>().farPlane = 400;
        SceneObject& sun = world->createObject("Sun");
        sun.setEulerAngles({50, -30, 0});
        sun.addComponent<Light>().colour = {1, 0.96f, 0.9f, 1};
        Light& ambient = world->createObject("Ambient").addComponent<Light>();
        ambient.kind = LightKind::Ambient;
        ambient.colour = {0.4f, 0.4f, 0.45f, 1};

        std::vector<vec3> left, right;
        for (int i = 0; i <= 300; ++i) {
            const vec3 c = trackPoint(static_cast<float>(i));
            left.push_back(c + vec3(-2.5f, 0, 0));
            right.push_back(c + vec3(2.5f, 0, 0));
        }
        MeshDisplay& track = world->createObject("Track").addComponent<MeshDisplay>();
        track.mesh = std::make_shared<const Mesh>(makeRibbon(left, right, 2.0f));
        track.colour = {1, 0.8f, 0.9f, 1};
        track.doubleSided = true;

        for (int i = 0; i < 200; ++i) {
            SceneObject& p = world->createObject("Pickup");
            p.setPosition(trackPoint(5.0f + 1.45f * static_cast<float>(i)) +
                          vec3(((i % 3) - 1) * 1.5f, 0.6f, 0));
            MeshDisplay& m = p.addComponent<MeshDisplay>();
            m.primitive = i % 2 ? PrimitiveShape::Torus : PrimitiveShape::Sphere;
            m.radius = 0.35f;
            m.tubeRadius = 0.1f;
            m.segments = 10;
            m.rings = 6;
            m.shading = Shading::Flat;
            m.colour = i % 2 ? Color{1, 0.85f, 0.2f, 1} : Color{0.6f, 0.9f, 1, 1};
            pickups.push_back(&p);
        }

        RenderScene::of(*world).setShadowCasterTag("Player");
        runner = &world->createObject("Runner");
        runner->setTag("Player");
        MeshDisplay& body = world->createObject("Body", runner).addComponent<MeshDisplay>();
        body.primitive = PrimitiveShape::Capsule;
        body.radius = 0.4f;
        body.height = 1.6f;
        body.object().setLocalPosition({0, 0.8f, 0});
        body.object().setLocalEulerAngles({90, 0, 0});
        MeshDisplay& head = world->createObject("Head", runner).addComponent<MeshDisplay>();
        head.primitive = PrimitiveShape::Sphere;
        head.radius = 0.35f;
        head.object().setLocalPosition({0, 1.5f, 0.8f});

        SceneObject& canvas = world->createObject("Canvas");
        canvas.addComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& o = world->createObject("Image", &canvas);
            UiRect& r = o.addComponent<UiRect>();
            r.anchorMin = r.anchorMax = r.pivot = {i % 2 ? 1.0f : 0.0f, 1.0f};
            r.sizeDelta = {160, 160};
            r.setAnchoredPosition({i % 2 ? -40.0f : 40.0f, -40.0f - 200.0f * static_cast<float>(i / 2)});
            o.addComponent<UiImage>().color = {1, 1, 1, 0.9f};
        }
        const char* texts[] = {"金币 1280", "关卡 3", "Tap to start"};
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = world->createObject("Text", &canvas);
            UiRect& r = o.addComponent<UiRect>();
            r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1.0f};
            r.sizeDelta = {700, 120};
            r.setAnchoredPosition({0, -60.0f - 140.0f * static_cast<float>(i)});
            UiText& t = o.addComponent<UiText>();
            t.text = texts[i];
            t.fontSize = 72;
            t.alignment = TextAlign::MiddleCenter;
        }
    }

    // The runner moves on, the camera follows, the pickups spin: what a level's frame changes.
    void advance(int frame) {
        const float z = std::fmod(static_cast<float>(frame) * 0.15f, 250.0f);
        runner->setPosition(trackPoint(z));
        camera->setPosition(trackPoint(z) + vec3(0, 4.5f, -7));
        camera->setEulerAngles({20, 0, 0});
        const quat spin = fromEuler({0, static_cast<float>(frame) * 3.0f, 0});
        for (SceneObject* p : pickups) p->setRotation(spin);
    }
};

void RunnerFrame(benchmark::State& state) {
    std::unique_ptr<RunnerScene> scene;
    try {
        scene = std::make_unique<RunnerScene>();
    } catch (const GlUnavailable& e) {
        state.SkipWithError(e.what());
        return;
    }
    int frame = 0;
    for (int i = 0; i < 30; ++i) {  // uploads and the glyph atlas happen once, before measuring
        scene->advance(frame++);
        scene->world->step(1.0 / 60);
    }
    glFinish();
    double stepSeconds = 0, driverSeconds = 0;
    for (auto _ : state) {
        scene->advance(frame++);
        const auto t0 = std::chrono::steady_clock::now();
        scene->world->step(1.0 / 60);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        driverSeconds += scene->device->stats().submitSeconds;
        glFinish();  // the frame's pixels are done before the next one starts
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_outside_driver"] = 1000.0 * (stepSeconds - driverSeconds) / n;
    state.counters["cpu_ms_in_driver"] = 1000.0 * driverSeconds / n;
    state.counters["draw_calls"] = scene->device->stats().drawCalls;
    state.counters["meshes_culled"] = scene->device->stats().meshesCulled;
}
BENCHMARK(RunnerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The input of a first launch at 540x960: sign in on the daily panel, then level 1's winning script
// a second later, its pointer positions halved (steering goes by the share of the screen's width).
std::string level1Script() {
    std::ifstream in(std::string(GG_SOURCE_DIR) + "/tests/e2e/level1_win.txt");
    if (!in) throw std::runtime_error("cannot read tests/e2e/level1_win.txt");
    std::ostringstream out;
    out << "10 click [UI]/DailyRewardPanel/Card/SignInBtn\n";
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        long frame = 0;
        std::string kind;
        if (!(words >> frame >> kind) || kind == "quit" || kind == "click") continue;
        out << frame + 60 << ' ' << kind;
        if (kind == "down" || kind == "move" || kind == "up") {
            float x = 0, y = 0;
            words >> x >> y;
            out << ' ' << std::lround(x / 2) << ' ' << std::lround(y / 2);
        } else {
            std::string rest;
            std::getline(words, rest);
            out << rest;
        }
        out << '\n';
    }
    return out.str();
}

void ShippedLevel1Frame(benchmark::State& state) {
    std::unique_ptr<OffscreenContext> context;
    try {
        context = std::make_unique<OffscreenContext>(540, 960);
    } catch (const GlUnavailable& e) {
        state.SkipWithError(e.what());
        return;
    }
    const auto data =
        std::filesystem::temp_directory_path() / ("gg-bench-level1-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        EngineOptions o;
        o.headless = true;
        o.render = true;
        o.dataDir = data.string();
        o.resourceRoots = {std::string(GG_SOURCE_DIR) + "/assets"};
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.language = "en";
        o.clock = "2026-03-01 10:00:00";
        Engine engine(o);
        engine.setInput(
            std::make_unique<ScriptedInput>(ScriptedInput::parse(level1Script(), "level 1 at 540x960")));
        GlRenderDevice& device = installGlRenderer(engine.world());
        OverlaySystem::of(engine.world())
            .setBackend(std::make_unique<ImGuiOverlay>(engine.world().service<InputState>(), device));
        engine.start();
        // Past the daily panel and the first tap: from frame 150 the unicorn runs behind the follow camera.
        while (engine.framesRun() < 150) engine.stepFrame(1.0 / 60);
        glFinish();
        double stepSeconds = 0, driverSeconds = 0;
        int drawCalls = 0, meshes = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.stepFrame(1.0 / 60);
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            driverSeconds += device.stats().submitSeconds;
            drawCalls += device.stats().drawCalls;
            meshes += device.stats().meshesDrawn;
            glFinish();
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms_outside_driver"] = 1000.0 * (stepSeconds - driverSeconds) / n;
        state.counters["cpu_ms_in_driver"] = 1000.0 * driverSeconds / n;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["meshes_drawn"] = meshes / n;
        state.counters["last_frame"] = static_cast<double>(engine.framesRun());
    }
    std::filesystem::remove_all(data);
}
// 600 frames of the run (about 10 s of play, through the first three bodies), short of the finish.
BENCHMARK(ShippedLevel1Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
