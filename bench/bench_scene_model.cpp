// Frame cost of the render-side model and the sound model: particle simulation, gathering what a
// camera sees, weighted blend-shape meshes, and the audio pass. The null device draws, so these measure
// the engine's own share of a frame, not the GPU's.
#include <benchmark/benchmark.h>

#include "platform/audio/silent_audio_output.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_synth.h"
#include "platform/render/blend_shape_display.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_display.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scene.h"
#include "platform/render/scene_draw.h"

namespace {

// A firework's worth of particles at steady state: emission and deaths balance.
void ParticleStep(benchmark::State& state) {
    gg::World world;
    auto& ps = world.createObject("Fx").addComponent<gg::ParticleSystem>();
    ps.rate = static_cast<float>(state.range(0));
    ps.particleLimit = 100000;
    ps.gravity = 1;
    ps.sizeOverLife = {1, 0.5f, 0};
    ps.colourOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    for (int i = 0; i < 120; ++i) ps.advance(1.0f / 60);
    for (auto _ : state) ps.advance(1.0f / 60);
    state.counters["particles"] = ps.liveCount();
    state.SetItemsProcessed(state.iterations() * ps.liveCount());
}
BENCHMARK(ParticleStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A level's worth of props: shown and hidden mesh displays, a few effects, one camera.
void CollectScene(benchmark::State& state) {
    gg::World world;
    auto& cam = world.createObject("Cam").addComponent<gg::Camera>();
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = world.createObject("Prop");
        auto& m = o.addComponent<gg::MeshDisplay>();
        m.primitive = i % 2 ? gg::PrimitiveShape::Sphere : gg::PrimitiveShape::Box;
        m.shading = gg::Shading::Flat;
        o.setPosition({0, 0, static_cast<float>(i)});
        if (i % 4 == 0) o.setActive(false);
    }
    for (auto _ : state) benchmark::DoNotOptimize(gg::collectScene(world, cam));
    state.SetLabel("per camera draw");
}
BENCHMARK(CollectScene)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A carpet easing its shape: the weighted mesh is rebuilt every frame.
void BlendWeights(benchmark::State& state) {
    gg::World world;
    auto& d = world.createObject("Carpet").addComponent<gg::BlendShapeDisplay>();
    gg::Mesh m = gg::makePlane({4, 1}, static_cast<int>(state.range(0)));
    m.blendShapes.push_back({"Rolled", std::vector<gg::vec3>(m.vertexCount(), gg::vec3(0, 1, 0)), {}});
    m.blendShapes.push_back({"Wave", std::vector<gg::vec3>(m.vertexCount(), gg::vec3(0, 0, 1)), {}});
    const size_t vertices = m.vertexCount();
    d.setMesh(std::make_shared<const gg::Mesh>(std::move(m)));
    float w = 0;
    for (auto _ : state) {
        d.setWeight(0, w = w >= 100 ? 0 : w + 1);
        d.setWeight(1, 100 - w);
        benchmark::DoNotOptimize(d.drawnMesh());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BlendWeights)->Arg(64)->Unit(benchmark::kMicrosecond);

// Whole frames of a World with sources playing music and overlapping one-shots.
void AudioFrames(benchmark::State& state) {
    gg::World world;
    gg::AudioSystem::of(world).setOutput(std::make_unique<gg::SilentAudioOutput>());
    auto clip = std::make_shared<gg::AudioClip>(
        gg::synthesize("Tone", 8000, 1, 0.5, [](double, int) { return 0.0f; }));
    std::vector<gg::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto& s = world.createObject("Speaker").addComponent<gg::AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.play();
        sources.push_back(&s);
    }
    int frame = 0;
    for (auto _ : state) {
        sources[static_cast<size_t>(frame++) % sources.size()]->playOneShot(clip);
        world.step(1.0 / 60);
    }
    state.counters["voices"] = static_cast<double>(gg::AudioSystem::of(world).voiceCount());
    state.SetLabel("per frame");
}
BENCHMARK(AudioFrames)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
