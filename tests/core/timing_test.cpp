/*
 * Checks when routines and delayed calls run, by letting a behaviour note the frame number of each
 * thing that happens to it. Tests start routines or schedule calls, step the world a known number
 * of frames and compare the notes with frames worked out by hand. Waits and delays are counted in
 * game time, which the time scale slows or stops, while next-frame waits go by frames. The rest
 * covers stopping, hiding, destroying and step lengths that are huge or invalid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace {

class Timed : public gg::Behaviour {
public:
    // Work done before the first step is noted as frame 0, since the frame count grows with each
    // step.
    std::vector<std::pair<std::string, int64_t>> events;  // what happened in which frame
    int64_t frame() const { return world().time().frameCount; }
    void mark(const std::string& what) { events.emplace_back(what, frame()); }

    gg::Routine WaitSeconds(float s) {
        mark("start");
        co_await gg::seconds(s);
        mark("after");
    }
    gg::Routine EveryFrame() {
        for (;;) {
            mark("step");
            co_await gg::nextFrame();
        }
    }
    // Not registered below, so it cannot be started by name alone. The test passes the routine
    // object along with the name that stopRoutine will look for.
    gg::Routine StopsItself() {
        mark("a");
        stopRoutine("StopsItself");
        mark("b");  // the rest of this step still runs
        co_await gg::nextFrame();
        mark("never");
    }
    void Ping() { mark("Ping"); }
    void Tick() { mark("Tick"); }
};
// The strings given to startRoutine, callLater and callRepeating are looked up among these names.
GG_REGISTER(Timed, gg::Behaviour, "TimingTimed") {
    t.method("Ping", &Timed::Ping)
        .method("Tick", &Timed::Tick)
        .routine("WaitSeconds", &Timed::WaitSeconds)
        .routine("EveryFrame", &Timed::EveryFrame);
}

struct TimingTest : ::testing::Test {
    gg::World world;
    // The object is made from the world and the component from the object, so the three members
    // must stay in this order.
    gg::SceneObject& obj = world.createObject("O");
    Timed& t = obj.addComponent<Timed>();
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    // Gives the first frame with this note, or -1 if there is none. Frame 0 is a real answer, so
    // it cannot stand for "not found".
    int64_t frameOf(const std::string& what) const {
        for (auto& [w, f] : t.events)
            if (w == what) return f;
        return -1;
    }
};

TEST_F(TimingTest, SecondsWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        int64_t expectedFrame;  // started in frame 1 after its steps, 1 s of game time at 1/60 s steps
    };
    // At scale 1 the wait takes 60 steps after frame 1, so it ends in frame 61. At 0.5 each step
    // adds 1/120 s, which makes 120 steps and frame 121. At 0 game time stands still and the wait
    // does not end.
    for (Case c : {Case{1.0f, 61}, Case{0.5f, 121}, Case{0.0f, -1}}) {
        gg::World w;
        auto& o = w.createObject("O");
        auto& tt = o.addComponent<Timed>();
        w.time().timeScale = c.scale;
        w.step(1.0 / 60);
        tt.startRoutine("WaitSeconds", gg::Value(1.0f));
        for (int i = 0; i < 300; ++i) w.step(1.0 / 60);
        int64_t got = -1;
        for (auto& [what, f] : tt.events)
            if (what == "after") got = f;
        EXPECT_EQ(got, c.expectedFrame) << "time scale " << c.scale;
    }
}

TEST_F(TimingTest, NextFrameStepsAndStoppingByName) {
    EXPECT_TRUE(t.startRoutine("EveryFrame"));
    EXPECT_TRUE(t.startRoutine("EveryFrame"));  // a second independent instance
    ASSERT_EQ(t.events.size(), 2u);             // first steps ran inside the start calls
    frames(18);
    // Two instances over 18 frames make 36 notes. The two frames at time scale 0 add four more, 40
    // in all.
    EXPECT_EQ(t.events.size(), 2u + 36u);  // both step in every frame, also at time scale 0
    world.time().timeScale = 0;
    frames(2);
    EXPECT_EQ(t.events.size(), 2u + 40u);
    t.stopRoutine("EveryFrame");
    // Stopping a name that is not running does nothing. The call before it ended both instances of
    // EveryFrame at once.
    t.stopRoutine("NotRunning");
    frames(3);
    EXPECT_EQ(t.events.size(), 42u);
    EXPECT_EQ(t.runningRoutines("EveryFrame"), 0);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(TimingTest, RoutineStoppingItselfFinishesTheStep) {
    t.startRoutine("StopsItself", t.StopsItself());
    frames(3);
    // The first step runs inside startRoutine, before any frame, hence 0. The stop takes hold at
    // the co_await, so the last mark is not reached.
    EXPECT_EQ(frameOf("b"), 0);
    EXPECT_EQ(frameOf("never"), -1);
}

TEST_F(TimingTest, HidingEndsRoutinesForGoodAndHiddenStartIsRefused) {
    t.startRoutine("EveryFrame");
    obj.setActive(false);
    EXPECT_FALSE(t.startRoutine("EveryFrame"));
    obj.setActive(true);
    frames(3);
    // The one note comes from the first start. The refused start ran no first step, and showing
    // the object again did not resume the old routine.
    EXPECT_EQ(t.events.size(), 1u);
}

TEST_F(TimingTest, DelayedCallsFireInTheFirstFrameThatReachesThem) {
    frames(1);
    t.callLater("Ping", 0.5f);
    t.callLater("Ping", 0.5f);  // both fire; scheduling never cancels
    t.callLater("Tick", 0.0f);  // fires in this frame's pass
    frames(40);
    int pings = 0;
    for (auto& [w, f] : t.events)
        if (w == "Ping") {
            ++pings;
            // Scheduled after frame 1, and 0.5 s is 30 steps, so both fire in frame 31.
            EXPECT_EQ(f, 31);
        }
    EXPECT_EQ(pings, 2);
    EXPECT_EQ(frameOf("Tick"), 2);  // scheduled between frames: the next pass
}

TEST_F(TimingTest, ZeroDelayFiresAtTimeScaleZeroButLaterOnesWait) {
    world.time().timeScale = 0;
    // A delay of 0 is due at once, even with game time standing still, so Tick fires in frame 1.
    // Its repeat needs a further second of game time.
    t.callRepeating("Tick", 0.0f, 1.0f);
    t.callLater("Ping", 0.1f);
    frames(100);
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), std::make_pair(std::string("Tick"), int64_t{1})),
              1);
    EXPECT_EQ(frameOf("Ping"), -1);
    EXPECT_EQ(t.events.size(), 1u);
    world.time().timeScale = 1;
    // Game time begins to move after frame 100. Ping's 0.1 s is 6 steps, so it fires in frame 106,
    // and Tick's second call comes 1 s or 60 steps on, the last frame run here.
    frames(60);
    EXPECT_EQ(std::count_if(t.events.begin(), t.events.end(), [](auto& e) { return e.first == "Tick"; }), 2);
    EXPECT_EQ(frameOf("Ping"), 106);
}

TEST_F(TimingTest, DestroyDropsRoutinesAndCalls) {
    t.startRoutine("EveryFrame");
    t.callLater("Ping", 0.1f);
    // The component goes with its object, so from here on only the world's own counts are read.
    world.destroyNow(obj);
    frames(20);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_EQ(world.pendingCallCount(), 0u);
}

}  // namespace

namespace {

// A huge step runs one frame of work, not one per interval it covers; a step that is not a time at
// all is refused before anything moves.
TEST_F(TimingTest, HugeStepsRunOneFrameAndBrokenStepsAreRefused) {
    t.callRepeating("Tick", 0.1f, 0.1f);
    frames(1, 1e10);
    frames(1, 1e300);
    int ticks = 0;
    for (auto& [w, f] : t.events) ticks += w == "Tick";
    // The first step covers about 1e11 intervals of 0.1 s, yet Tick ran once in each of the two
    // frames.
    EXPECT_EQ(ticks, 2);
    const double timeBefore = world.time().time;
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -0.5}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(world.step(bad), std::invalid_argument);
        // Time and frame count must both be unchanged, so the step has to be checked before either
        // is touched. The normal frame after the loop shows that the world still runs.
        EXPECT_EQ(world.time().time, timeBefore);
        EXPECT_EQ(world.time().frameCount, 2);
    }
    frames(1);
    EXPECT_EQ(world.time().frameCount, 3);
}

}  // namespace
