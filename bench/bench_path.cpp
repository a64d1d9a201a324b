// Cost of track look-ups: position and frame at a distance (table search, so it should grow with the
// log of the track's length), nearest-point searches, and building a track from segments.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/path/spline.h"
#include "platform/path/track_builder.h"

namespace {

// A winding track of about the given length: straights, arcs both ways and S-bends.
gg::Spline windingTrack(float length) {
    gg::TrackBuilder b;
    int i = 0;
    while (b.plannedLength() < length) {
        switch (i++ % 4) {
            case 0:
                b.straight(40);
                break;
            case 1:
                b.arc(25, 60, gg::Turn::Left, 1);
                break;
            case 2:
                b.sBend(30, 4);
                break;
            default:
                b.arc(35, 60, gg::Turn::Right, -1);
                break;
        }
    }
    return b.build("Bench");
}

std::vector<float> distances(float length, size_t n) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> d(0, length);
    std::vector<float> out(n);
    for (float& v : out) v = d(rng);
    return out;
}

void PositionAt(benchmark::State& state) {
    const gg::Spline s = windingTrack(static_cast<float>(state.range(0)));
    const auto at = distances(s.length(), 4096);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.positionAt(at[i++ & 4095]));
}
BENCHMARK(PositionAt)->Arg(200)->Arg(2000)->Arg(20000);

void FrameAt(benchmark::State& state) {
    const gg::Spline s = windingTrack(2000);
    const auto at = distances(s.length(), 4096);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.frameAt(at[i++ & 4095]));
}
BENCHMARK(FrameAt);

void NearestDistance(benchmark::State& state) {
    const gg::Spline s = windingTrack(2000);
    const auto at = distances(s.length(), 4096);
    size_t i = 0;
    for (auto _ : state) {
        const float d = at[i++ & 4095];
        const gg::TrackFrame f = s.frameAt(d);
        const gg::vec3 p = f.position + f.right() * 1.5f;
        benchmark::DoNotOptimize(state.range(0) ? s.nearestDistance(p, d - 20, d + 20)
                                                : s.nearestDistance(p));
    }
}
BENCHMARK(NearestDistance)->Arg(0)->Arg(1)->ArgNames({"window"});

void BuildTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(windingTrack(2000).length());
}
BENCHMARK(BuildTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
