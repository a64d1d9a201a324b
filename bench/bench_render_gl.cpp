// Offscreen frames of a scene like a runner level at 540x960 with software OpenGL: a ribbon track of
// 300 m, 200 low-poly pickups, a character with a blob shadow, a UI canvas with images and texts.
// Budget: at least 60 frames per second, and under 2 ms of the frame's CPU time outside the GL driver
// (cpu_ms_outside_driver: the World's frame less the renderer's time in GL calls).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_install.h"
#include "platform/render/light.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"
#include "platform/runtime/offscreen_context.h"
#include "platform/ui/canvas.h"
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

}  // namespace

BENCHMARK_MAIN();
