// The soak: plays many levels in a row headless with the autoplay bot and samples, at each level's
// start, what could pile up over a long session: scene objects, pooled objects, tweens, timed
// routines, delayed calls, event handlers, the process's resident memory and the heap in use. Shared
// by the soak test (tests/soak) and the long run (tools/soak.cpp, `make soak`).
#pragma once
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "game/framework/object_pool_manager.h"
#include "game/levels/level_manager.h"
#include "platform/core/event.h"
#include "platform/core/world.h"
#include "platform/input/key.h"
#include "platform/runtime/engine.h"
#include "platform/tween/scene_tweens.h"

using namespace gallop;

namespace gg::soak {

struct Sample {
    int level = 0;     // the player's level number
    std::string name;  // the level's root name
    int64_t frame = 0;
    size_t objects = 0;   // scene objects
    size_t pooled = 0;    // objects held by the object pools
    size_t tweens = 0;    // running tweens and sequences
    size_t routines = 0;  // running timed routines
    size_t calls = 0;     // pending delayed calls
    size_t handlers = 0;  // event handlers of the whole process
    long rssKiB = 0;
    long heapKiB = 0;  // bytes the allocator has handed out and not got back
};

struct Options {
    int levels = 2000;
    std::string dataDir;  // a fresh folder: the run starts at level 1
    // A level that does not end within this many frames (two minutes; the longest level takes about
    // one) is moved on with the debug key N, so that a level the bot cannot finish does not stall the
    // run: the bot waits on a level it has no plan for.
    int64_t stallFrames = 60 * 120;
    // Frames after a level the bot cannot steer comes up before the run is started with a tap.
    int64_t tapAfterFrames = 30;
};

struct Result {
    std::vector<Sample> samples;
    int levelsPlayed = 0;
    int movedOn = 0;  // levels ended with the N key after stallFrames
    std::map<std::string, int> movedOnByLevel;
    int64_t frames = 0;
};

inline long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

inline Sample takeSample(World& world, int level, std::string name, int64_t frame) {
    Sample s;
    s.level = level;
    s.name = std::move(name);
    s.frame = frame;
    s.objects = world.objectCount();
    for (ObjectPoolManager* pool : world.findComponents<ObjectPoolManager>(true))
        for (const auto& list : pool->objectList) s.pooled += list.size();
    s.tweens = TweenSystem::of(world).engine().runningCount();
    s.routines = world.routineCount();
    s.calls = world.pendingCallCount();
    s.handlers = EventStats::handlers();
    s.rssKiB = residentKiB();
    const struct mallinfo2 heap = mallinfo2();
    s.heapKiB = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    return s;
}

// The bot's input, plus the soak's own presses: a tap to start a level the bot cannot steer, and the
// key N for a level that stalls.
class SoakInput : public InputSource {
public:
    explicit SoakInput(int screenWidth, int screenHeight)
        : bot_(autoplay::AutoplayTarget{}, screenWidth), width_(screenWidth), height_(screenHeight) {}

    void sample(int64_t frame, InputState& state) override {
        bot_.sample(frame, state);
        const bool botSteers = !bot_.outcomes().empty() && !bot_.outcomes().back().kind.empty();
        if (!botSteers && frame - levelStart == tapAfterFrames) {
            state.movePointer({width_ * 0.5f, height_ * 0.3f});
            state.pressButton(0);
            tapped_ = true;
        } else if (tapped_) {
            state.releaseButton(0);
            tapped_ = false;
        }
        if (pressedN_) {
            state.releaseKey(Key::N);
            pressedN_ = false;
        } else if (frame - levelStart == stallFrames) {
            state.pressKey(Key::N);
            pressedN_ = true;
            ++movedOn;
        }
    }

    int64_t levelStart = 0;
    int64_t stallFrames = 0, tapAfterFrames = 0;
    int movedOn = 0;

private:
    autoplay::AutoplayBot bot_;
    int width_, height_;
    bool tapped_ = false;
    bool pressedN_ = false;
};

inline Result run(const Options& o) {
    EngineOptions eo;
    eo.headless = true;
    eo.dataDir = o.dataDir;
    eo.clock = "2026-03-01 12:00:00";
    Engine engine(eo);
    auto input = std::make_unique<SoakInput>(eo.screenWidth, eo.screenHeight);
    SoakInput& in = *input;
    in.stallFrames = o.stallFrames;
    in.tapAfterFrames = o.tapAfterFrames;
    engine.setInput(std::move(input));
    engine.start();

    Result r;
    Ref<LevelBehaviour> seen;  // a safe reference: a new level may take the old one's address
    // A level is sampled one frame after it comes up, once the level it replaced is gone.
    int64_t sampleAt = -1;
    const int64_t frameCap = (o.stallFrames + 600) * (o.levels + 1);
    while (static_cast<int>(r.samples.size()) < o.levels && engine.framesRun() < frameCap) {
        if (!engine.stepFrame(eo.fixedStep)) break;
        const int64_t frame = engine.framesRun();
        LevelManager* manager = LevelManager::Instance();
        LevelBehaviour* level = manager ? manager->CurrentLevel() : nullptr;
        if (level && !(seen == level)) {
            if (in.movedOn > r.movedOn && !r.samples.empty()) ++r.movedOnByLevel[r.samples.back().name];
            r.movedOn = in.movedOn;
            seen = level;
            in.levelStart = frame;
            sampleAt = frame + 1;
        }
        if (frame == sampleAt && level) {
            r.samples.push_back(
                takeSample(engine.world(), LevelManager::LevelNumber(), level->object().name(), frame));
            sampleAt = -1;
        }
    }
    r.levelsPlayed = static_cast<int>(r.samples.size());
    r.movedOn = in.movedOn;
    r.frames = engine.framesRun();
    return r;
}

// Growth after warm-up. Counts: each level template's samples in the last `windowFraction` of the
// run against its first sample after the first `warmupFraction`; they may not grow by more than
// `countSlack`. Memory (resident and heap): the mean of the last window against the mean of the
// window right after warm-up, so a slow steady climb shows while single spikes do not; it may not
// grow by more than `memorySlackKiB`. Returns one line per quantity that grew.
inline std::vector<std::string> growth(const std::vector<Sample>& samples, double warmupFraction,
                                       double windowFraction, size_t countSlack, long memorySlackKiB) {
    std::vector<std::string> problems;
    const size_t n = samples.size();
    const size_t warm = static_cast<size_t>(n * warmupFraction);
    const size_t window = std::max<size_t>(1, static_cast<size_t>(n * windowFraction));
    if (n < 4 || warm + 2 * window > n) return {"too few samples (" + std::to_string(n) + ")"};
    const size_t tail = n - window;
    std::map<std::string, const Sample*> base;
    for (size_t i = warm; i < tail; ++i) base.try_emplace(samples[i].name, &samples[i]);
    auto check = [&](const char* what, size_t was, size_t now, const Sample& s) {
        if (now > was + countSlack && std::none_of(problems.begin(), problems.end(),
                                                   [&](const std::string& p) { return p.starts_with(what); }))
            problems.push_back(std::string(what) + " grew from " + std::to_string(was) + " to " +
                               std::to_string(now) + " at level " + std::to_string(s.level) + " (" + s.name +
                               ")");
    };
    for (size_t i = tail; i < n; ++i) {
        const Sample& s = samples[i];
        auto it = base.find(s.name);
        if (it == base.end()) continue;
        const Sample& b = *it->second;
        check("scene objects", b.objects, s.objects, s);
        check("pooled objects", b.pooled, s.pooled, s);
        check("tweens", b.tweens, s.tweens, s);
        check("routines", b.routines, s.routines, s);
        check("delayed calls", b.calls, s.calls, s);
        check("event handlers", b.handlers, s.handlers, s);
    }
    auto mean = [&](size_t from, long Sample::*field) {
        long long sum = 0;
        for (size_t i = from; i < from + window; ++i) sum += samples[i].*field;
        return static_cast<long>(sum / static_cast<long long>(window));
    };
    for (auto [what, field] :
         {std::pair{"resident memory", &Sample::rssKiB}, std::pair{"heap in use", &Sample::heapKiB}}) {
        const long was = mean(warm, field), now = mean(tail, field);
        if (now > was + memorySlackKiB)
            problems.push_back(std::string(what) + " grew from " + std::to_string(was) + " KiB to " +
                               std::to_string(now) + " KiB (means of " + std::to_string(window) +
                               " levels after warm-up and at the end)");
    }
    return problems;
}

inline std::string describe(const Sample& s) {
    return "level " + std::to_string(s.level) + " (" + s.name + ", frame " + std::to_string(s.frame) +
           "): objects " + std::to_string(s.objects) + ", pooled " + std::to_string(s.pooled) + ", tweens " +
           std::to_string(s.tweens) + ", routines " + std::to_string(s.routines) + ", delayed calls " +
           std::to_string(s.calls) + ", event handlers " + std::to_string(s.handlers) + ", RSS " +
           std::to_string(s.rssKiB) + " KiB, heap " + std::to_string(s.heapKiB) + " KiB";
}

}  // namespace gg::soak
