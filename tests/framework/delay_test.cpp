// Delays on game time: the object's single delay, independent delays, and the persistent GameTimer.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/framework/delay_extend.h"
#include "game/framework/game_timer.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

using namespace gallop;

namespace {

using gallop::DelayExtend;

// Records which callbacks ran in which frame; can arm a delay from its own per-frame hook, and serves
// as the engine's own delayed-call reference ("Ping").
class FwTestDelayUser : public gg::Behaviour {
public:
    // One entry per callback run, in the order they ran, each paired with the frame it ran in.
    std::vector<std::pair<std::string, int64_t>> events;
    // Frame in which the per-frame hook arms its delay; -1 matches no frame, so the hook stays
    // idle unless a test sets it.
    int64_t armInFrame = -1;
    float armSeconds = 1;
    void mark(const std::string& what) { events.emplace_back(what, world().time().frameCount); }
    // The callback holds a bare pointer to this behaviour, so it must not be called once the
    // behaviour is destroyed; the name is copied into it.
    gallop::OnTimeOverEventHandler marker(std::string what) {
        return [this, what] { mark(what); };
    }
    // Gives the frame of the earliest event with this name, or -1 if there is none; later repeats
    // show up in count() instead.
    int64_t frameOf(const std::string& what) const {
        for (auto& [w, f] : events)
            if (w == what) return f;
        return -1;
    }
    int count(const std::string& what) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](auto& e) { return e.first == what; }));
    }
    // Comparing for equality arms the delay in a single frame, from inside that frame's own update
    // rather than between frames as the tests otherwise do.
    void everyFrame() override {
        if (world().time().frameCount == armInFrame)
            DelayExtend::Delay(this, armSeconds, marker("armed in hook"));
    }
    void Ping() { mark("Ping"); }
};
// callLater finds its target by name, so Ping has to be registered here under the string the test
// passes.
GG_REGISTER(FwTestDelayUser, gg::Behaviour, "FwTestDelayUser") {
    t.method("Ping", &FwTestDelayUser::Ping);
}

class DelayTest : public gg::testing::FrameworkTest {
protected:
    FwTestDelayUser* user = nullptr;
    // The engine must be running before the user object can be made in its world. The one frame
    // run here means each test body begins at frame 1.
    void SetUp() override {
        FrameworkTest::SetUp();
        start();
        user = &world().createObject("User").addComponent<FwTestDelayUser>();
        frames(1);
    }
    int64_t frame() { return world().time().frameCount; }
};

TEST_F(DelayTest, ADelayFiresInTheSameFrameAsAnEngineDelayedCallOfTheSameTime) {
    DelayExtend::Delay(user, 1.0f, user->marker("delay"));
    user->callLater("Ping", 1.0f);
    frames(200);
    // Without this check, two calls that both failed to fire would compare equal at -1 in the next
    // line.
    ASSERT_NE(user->frameOf("Ping"), -1);
    EXPECT_EQ(user->frameOf("delay"), user->frameOf("Ping"));
    // Armed after frame 1, one second takes 60 steps of 1/60 s, so it fires in frame 61.
    EXPECT_EQ(user->frameOf("delay"), 1 + 60);
    EXPECT_EQ(user->count("delay"), 1);
}

TEST_F(DelayTest, ADelayArmedInsideAFrameDoesNotCountThatFramesStep) {
    // The handler is already on the object and runs after the arming hook within the frame.
    DelayExtend::Delay(user, 0.5f, user->marker("warm-up"));
    frames(40);
    // The warm-up took 30 frames and is over by now. At frame 41 this picks frame 42, so the delay
    // is due in frame 102; counting the arming frame's own step would give 101.
    user->armInFrame = frame() + 1;
    frames(100);
    EXPECT_EQ(user->frameOf("armed in hook"), user->armInFrame + 60);
}

// A, armed in frame 1, would be due in frame 61; B takes its place in frame 31 and starts a full
// second of its own, firing in frame 91.
TEST_F(DelayTest, ANewDelayReplacesThePendingOne) {
    DelayExtend::Delay(user, 1.0f, user->marker("A"));
    frames(30);
    const int64_t second = frame();
    DelayExtend::Delay(user, 1.0f, user->marker("B"));
    frames(200);
    EXPECT_EQ(user->count("A"), 0);
    EXPECT_EQ(user->frameOf("B"), second + 60);  // 1.5 s after the first call
    // One handler per object, reused.
    EXPECT_EQ(user->object().components().size(), 2u);
}

TEST_F(DelayTest, ADelayOfZeroOrANullCallbackNeverFiresAndSilencesThePendingOne) {
    for (float t : {0.0f, -1.0f}) {
        DelayExtend::Delay(user, 1.0f, user->marker("pending"));
        frames(10);
        // The pending delay still has 50 frames to go here, and the 200 frames that follow are
        // ample for it to fire if this call had left it running.
        DelayExtend::Delay(user, t, user->marker("zero"));
        frames(200);
        EXPECT_EQ(user->count("pending"), 0) << t;
        EXPECT_EQ(user->count("zero"), 0) << t;
    }
    DelayExtend::Delay(user, 0.1f, nullptr);
    frames(20);
    // A null owner is refused at the call itself, unlike the null callback above, which is
    // accepted.
    EXPECT_THROW(DelayExtend::Delay(nullptr, 1.0f, user->marker("x")), gallop::KitError);
}

TEST_F(DelayTest, TheCountdownWaitsWhileTheObjectIsHiddenAndAtTimeScaleZero) {
    DelayExtend::Delay(user, 1.0f, user->marker("delay"));
    const int64_t armed = frame();
    frames(30);
    user->object().setActive(false);
    frames(45);
    user->object().setActive(true);
    world().time().timeScale = 0;
    frames(100);
    EXPECT_EQ(user->count("delay"), 0);
    world().time().timeScale = 1;
    frames(100);
    // 30 frames count before hiding, then 45 hidden and 100 frozen frames add nothing, and the
    // remaining 30 count afterwards: 1 + 60 + 45 + 100 = frame 206.
    EXPECT_EQ(user->frameOf("delay"), armed + 60 + 45 + 100);
}

// Unlike Delay, where a newer call replaces the pending one, NewDelay keeps the calls apart, even
// two with the same time and name.
TEST_F(DelayTest, IndependentDelaysAllFireAndDieWithTheirBehaviour) {
    DelayExtend::NewDelay(user, 1.0f, user->marker("one"));
    DelayExtend::NewDelay(user, 2.0f, user->marker("two"));
    DelayExtend::NewDelay(user, 1.0f, user->marker("one"));
    frames(200);
    EXPECT_EQ(user->count("one"), 2);
    EXPECT_EQ(user->frameOf("two") - user->frameOf("one"), 60);

    // Hiding the object before the time is up drops them for good.
    DelayExtend::NewDelay(user, 0.5f, user->marker("dropped"));
    // No frame runs between hiding and showing, so it is the deactivation itself that drops the
    // delay; Delay's countdown merely pauses when its object is hidden.
    user->object().setActive(false);
    user->object().setActive(true);
    // A hidden behaviour refuses to start one.
    user->object().setActive(false);
    DelayExtend::NewDelay(user, 0.1f, user->marker("refused"));
    user->object().setActive(true);
    frames(100);
    EXPECT_EQ(user->count("dropped"), 0);
    EXPECT_EQ(user->count("refused"), 0);

    // A missing callback is an error when the time is up, logged by the engine.
    gg::LogCapture log;
    // The call accepts the null callback without a word; 0.1 s is 6 frames, so the error appears
    // within the 10 frames run below.
    DelayExtend::NewDelay(user, 0.1f, nullptr);
    EXPECT_TRUE(log.texts(gg::LogLevel::Error).empty());
    frames(10);
    ASSERT_EQ(log.texts(gg::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(gg::LogLevel::Error)[0].find("DelayEvent"), std::string::npos);
}

class GameTimerTest : public gg::testing::FrameworkTest {
protected:
    // Writes the saved time before the game boots on the same folder. An empty optional leaves its
    // key absent, which is how a first run looks.
    void startWith(std::optional<int> min, std::optional<int> second) {
        {
            gg::PrefStore store(dataPath());
            if (min) store.setInt("min", *min);
            if (second) store.setInt("second", *second);
        }
        start();
        world().instantiate("Prefabs/GameTimer");  // created now: the first tick comes in frame 1
    }
    // Runs frames until `n` ticks have happened: the first in frame 1, then one per second.
    void ticks(int n) {
        // The target is a frame number counted from the start of the game, so n is the total so
        // far: ticks(44) ends at frame 2581, and ticks(45) after it adds just one tick, ending at
        // 2641.
        const int64_t target = n == 0 ? 0 : 1 + 60 * (n - 1);
        while (world().time().frameCount < target) frames(1);
    }
    // What has been saved, with -1 for an absent key, as opposed to state(), which reads the live
    // timer.
    std::pair<int, int> stored() { return {gg::prefs().getInt("min", -1), gg::prefs().getInt("second", -1)}; }
    std::pair<int, int> state() {
        return {gallop::GameTimer::shared().min, gallop::GameTimer::shared().second};
    }
};

TEST_F(GameTimerTest, RunsOutAfterItsSecondsAndSavesOnlyThen) {
    startWith(0, 45);
    EXPECT_TRUE(world().findByName("GameTimer")->isPersistent());
    // The first tick already takes a second off, 45 to 44, so 44 ticks leave 1 and the 45th runs
    // the timer out.
    ticks(44);
    EXPECT_EQ(state(), std::make_pair(0, 1));
    EXPECT_EQ(stored(), std::make_pair(0, 45));  // nothing saved between roll-overs
    EXPECT_FALSE(gallop::GameTimer::shared().cangetreward);
    ticks(45);
    EXPECT_TRUE(gallop::GameTimer::shared().cangetreward);
    EXPECT_EQ(stored(), std::make_pair(0, 0));
}

TEST_F(GameTimerTest, AMinuteRollsOverOnTheTickThatReachesZero) {
    startWith(2, 10);
    ticks(9);
    EXPECT_EQ(state(), std::make_pair(2, 1));
    ticks(10);
    EXPECT_EQ(state(), std::make_pair(1, 59));  // 2:01 goes straight to 1:59
    EXPECT_EQ(stored(), std::make_pair(1, 59));
    // 0:00 seconds is not shown between minutes, so each further minute lasts 59 ticks: 58 bring
    // 1:59 to 1:01 and the next gives 0:59.
    ticks(10 + 59);
    EXPECT_EQ(state(), std::make_pair(0, 59));
    EXPECT_FALSE(gallop::GameTimer::shared().cangetreward);
}

TEST_F(GameTimerTest, FirstRunRunsOutOnTheFirstTickAndResetStartsTenThirty) {
    startWith(std::nullopt, std::nullopt);
    ticks(1);
    EXPECT_TRUE(gallop::GameTimer::shared().cangetreward);
    EXPECT_EQ(stored(), std::make_pair(0, 0));

    gallop::GameTimer::ReSetTime();
    // No frame has run since the reset, so the new time is saved by the reset itself and not by a
    // tick.
    EXPECT_EQ(stored(), std::make_pair(10, 30));
    EXPECT_FALSE(gallop::GameTimer::shared().cangetreward);
    const int64_t at = world().time().frameCount;
    int ticksToRunOut = 0;
    // Each pass runs 60 frames, one tick's worth; the limit of 1000 ends the loop should the timer
    // not run out.
    while (!gallop::GameTimer::shared().cangetreward && ticksToRunOut < 1000) {
        frames(60);
        ++ticksToRunOut;
    }
    // 10:30 reaches 9:59 after 30 ticks, and ten stretches of 59 ticks follow down to zero: 30 +
    // 590 = 620, not the 630 a clock would need.
    EXPECT_EQ(ticksToRunOut, 620);
    EXPECT_GT(world().time().frameCount, at);
}

TEST_F(GameTimerTest, AtTimeScaleZeroOnlyTheImmediateFirstTickHappens) {
    startWith(0, 45);
    world().time().timeScale = 0;
    // Ten seconds' worth of frames yields a single tick, because the first one does not wait on
    // game time while the later ones do.
    frames(600);
    EXPECT_EQ(state(), std::make_pair(0, 44));
    world().time().timeScale = 1;
    frames(60);
    EXPECT_EQ(state(), std::make_pair(0, 43));
}

TEST_F(GameTimerTest, StoredValuesOutOfRangeComeBackIntoRange) {
    startWith(100, -5);
    ticks(1);
    // The first tick has already been applied here, so this is the time after it and not the
    // values as loaded.
    EXPECT_EQ(state(), std::make_pair(60, 59));  // second clamps to 0, which rolls a minute over
    EXPECT_EQ(stored(), std::make_pair(60, 59));
}

}  // namespace
