/*
 * Drives the animator's state machine directly, without a world, and checks states, times, events
 * and poses after steps of chosen length. The Rig fixture parses one controller and its two clips
 * from the JSON below and gives each test a fresh state machine and recorder. A test sets flags or
 * triggers or calls play, then advances; the recorder keeps what the step sent out. The last test
 * runs the example asset instead, with a callback that changes a flag in the middle of a step.
 */
#include "platform/anim/animator_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/log.h"
#include "tests/anim/anim_test_support.h"

namespace gg {
namespace {

using testing::controllerFrom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Recorder;

// Loop moves x by 10 units over its one second, so x / 10 reads back the clip time. Its events are
// listed out of time order on purpose for the tests below, which expect them by time: Start, Mid,
// End.
const std::map<std::string, std::string> kClips = {
    {"Clips/Loop", R"({"name": "Loop", "length": 1, "loop": true,
        "tracks": [{"path": "", "property": "position",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
        "events": [{"time": 0.5, "method": "Mid"}, {"time": 1, "method": "End"}, {"time": 0, "method": "Start"}]})"},
    {"Clips/Once", R"({"name": "Once", "length": 1,
        "tracks": [{"path": "Arm", "property": "scale",
                    "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}],
        "events": [{"time": 0.9, "method": "Late"}, {"time": 1, "method": "Done"}]})"},
};

// Spin -> Jump waits two passes of the looping clip; Jump -> Idle leaves at three quarters of its clip.
const char* kRig = R"({
    "flags": {"isRun": false, "isFly": true, "isDead": false},
    "triggers": ["Show", "Hide"],
    "entry": "Idle",
    "states": [{"name": "Idle"}, {"name": "Run", "clip": "Clips/Loop"}, {"name": "Jump", "clip": "Clips/Once"},
               {"name": "Land", "clip": "Clips/Once"}, {"name": "Spin", "clip": "Clips/Loop"},
               {"name": "Fly", "clip": "Clips/Loop", "speed": 2},
               {"name": "Shown"}, {"name": "Dead"}],
    "transitions": [
        {"fromAny": true, "to": "Dead", "conditions": [{"flag": "isDead", "is": true}]},
        {"from": "Idle", "to": "Run", "conditions": [{"flag": "isRun", "is": true}]},
        {"from": "Run", "to": "Idle", "conditions": [{"flag": "isRun", "is": false}]},
        {"from": "Idle", "to": "Shown", "conditions": [{"trigger": "Show"}]},
        {"from": "Shown", "to": "Idle", "conditions": [{"trigger": "Hide"}]},
        {"from": "Jump", "to": "Idle", "exitTime": 0.75},
        {"from": "Spin", "to": "Jump", "exitTime": 2, "conditions": [{"flag": "isFly", "is": false}]}
    ]})";

class Rig : public ::testing::Test {
protected:
    AnimatorState anim{controllerFrom(kRig, kClips)};
    Recorder out;
    // The recorder is both the pose sink and the event sink, hence passed twice.
    void step(float seconds) { anim.advance(seconds, out, out); }
};

TEST_F(Rig, FlagsDriveTransitionsAndKeepTheirValues) {
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");

    anim.setBool("isRun", true);
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Run");
    for (int i = 0; i < 5; ++i) step(0.1f);
    EXPECT_TRUE(anim.getBool("isRun"));
    // The step that enters Run already counts in full: 0.1 from it and 0.5 from the five after it.
    EXPECT_NEAR(anim.stateTime(), 0.6, 1e-6);  // kept playing, never restarted

    // A from-any transition that may not re-enter leaves the state playing while its flag stays true.
    anim.setBool("isDead", true);
    step(0.1f);
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Dead");
    EXPECT_NEAR(anim.stateTime(), 0.2, 1e-6);
    EXPECT_TRUE(anim.getBool("isDead"));

    // Dead has no transition out, so play has to leave it, and isDead must be false first or the
    // from-any transition would lead straight back.
    anim.setBool("isDead", false);
    anim.play("Run");
    anim.setBool("isRun", false);
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

// Both conditions hold from the start, so the declared order alone decides; being from-any gives a
// transition no precedence over one from the current state.
TEST(AnimatorTransitions, FirstSatisfiedInDeclaredOrderWins) {
    const std::string toDead =
        R"({"fromAny": true, "to": "Dead", "conditions": [{"flag": "a", "is": true}]})";
    const std::string toRun = R"({"from": "Idle", "to": "Run", "conditions": [{"flag": "b", "is": true}]})";
    auto make = [](const std::string& first, const std::string& second) {
        return controllerFrom(R"({"flags": {"a": true, "b": true}, "entry": "Idle",
            "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Dead"}],
            "transitions": [)" +
                              first + "," + second + "]}");
    };
    Recorder out;
    AnimatorState anyFirst(make(toDead, toRun));
    anyFirst.advance(0.1f, out, out);
    EXPECT_EQ(anyFirst.currentStateName(), "Dead");
    AnimatorState stateFirst(make(toRun, toDead));
    stateFirst.advance(0.1f, out, out);
    EXPECT_EQ(stateFirst.currentStateName(), "Run");
    // One transition per evaluation point: Run -> Dead waits for the next advance.
    stateFirst.advance(0.1f, out, out);
    EXPECT_EQ(stateFirst.currentStateName(), "Dead");
}

// Hide is set while no transition out of Idle asks for it, so it waits. Show then leads to Shown,
// where the waiting Hide takes effect, but not before the next step.
TEST_F(Rig, TriggerStaysPendingUntilATransitionUsesIt) {
    anim.setTrigger("Hide");  // nothing leaves Idle on Hide
    for (int i = 0; i < 3; ++i) step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_TRUE(anim.isTriggerPending("Hide"));

    anim.setTrigger("Show");
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Shown");
    EXPECT_FALSE(anim.isTriggerPending("Show"));
    step(0.1f);  // the old Hide is used now
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_FALSE(anim.isTriggerPending("Hide"));

    anim.setTrigger("Show");
    anim.resetTrigger("Show");
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(Rig, PlayRestartsAtOnceAndRefusesUnknownStates) {
    EXPECT_THAT(anim.currentClips(), IsEmpty());  // Idle has no clip

    EXPECT_TRUE(anim.play("Spin"));
    EXPECT_EQ(anim.currentStateName(), "Spin");  // before any advance
    ASSERT_EQ(anim.currentClips().size(), 1u);
    EXPECT_EQ(anim.currentClips()[0].clip->name, "Loop");
    step(0.6f);
    // The 0.6 s step covers the events at 0 and 0.5 but not the one at 1.
    EXPECT_THAT(out.takeEvents(), ElementsAre("Start", "Mid"));

    EXPECT_TRUE(anim.play("Spin"));
    EXPECT_EQ(anim.stateTime(), 0);
    step(0.1f);
    EXPECT_THAT(out.takeEvents(), ElementsAre("Start"));  // from its beginning again

    LogCapture log;
    // A refused play leaves both the state and its time as they were and logs one warning.
    EXPECT_FALSE(anim.play("AAA"));
    EXPECT_EQ(anim.currentStateName(), "Spin");
    EXPECT_NEAR(anim.stateTime(), 0.1, 1e-6);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

// Jump's clip lasts 1 s, so its exit at 0.75 falls halfway through the second 0.5 s step. The
// first 0.25 s of that step finish Jump and the other 0.25 s are spent in Idle.
TEST_F(Rig, ExitTimeWaitsForItsFractionAndTheRestOfTheStepGoesOn) {
    anim.play("Jump");
    step(0.5f);
    EXPECT_EQ(anim.currentStateName(), "Jump");
    step(0.5f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_NEAR(anim.stateTime(), 0.25, 1e-6);
    EXPECT_THAT(out.events, IsEmpty());  // Jump's events at 0.9 and 1 lie past its exit

    // On a looping clip, 2 is two passes; the flag condition must hold too.
    anim.play("Spin");
    // Three passes are beyond the exit time of 2, but isFly is still true by default and holds the
    // transition back.
    step(3.0f);
    EXPECT_EQ(anim.currentStateName(), "Spin");
    anim.setBool("isFly", false);
    // Playing the state again sets its time back to 0, so the two passes are counted anew: 1.5 is
    // too early, and 1.5 + 0.6 = 2.1 leaves 0.1 for Jump.
    anim.play("Spin");
    step(1.5f);
    EXPECT_EQ(anim.currentStateName(), "Spin");
    step(0.6f);
    EXPECT_EQ(anim.currentStateName(), "Jump");
    EXPECT_NEAR(anim.stateTime(), 0.1, 1e-5);
}

TEST_F(Rig, EventsFireOncePerPass) {
    struct Case {
        const char* what;
        const char* state;
        std::vector<float> steps;
        std::vector<std::string> expected;
    };
    // Reaching a loop's end fires End and then the Start of the next pass in the same step, as
    // with Fly, where 0.5 s at speed 2 covers the whole clip. The 2.2 s case passes time 0 three
    // times, Mid twice and End twice. Spin can outlast its exit time of 2 here because isFly keeps
    // its default, true.
    const std::vector<Case> cases = {
        {"a zero step at entry passes time 0", "Spin", {0.0f, 0.0f}, {"Start"}},
        {"quarter steps over a loop end",
         "Spin",
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {"Start", "Mid", "End", "Start"}},
        {"a step landing on the end, then on",
         "Spin",
         {1.0f, 0.25f, 0.25f},
         {"Start", "Mid", "End", "Start", "Mid"}},
        {"one step spanning two loops",
         "Spin",
         {2.2f},
         {"Start", "Mid", "End", "Start", "Mid", "End", "Start"}},
        {"double speed", "Fly", {0.5f}, {"Start", "Mid", "End", "Start"}},
        {"a clip that does not loop", "Land", {0.6f, 0.6f, 0.6f, 5.0f}, {"Late", "Done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        anim.play(c.state);
        // The recorder is shared by the cases, so the events of the one before are dropped.
        out.events.clear();
        for (float s : c.steps) step(s);
        EXPECT_EQ(out.events, c.expected);
    }
}

TEST_F(Rig, AnEventThatSwitchesStateEndsTheOldClipsStep) {
    // The callback calls play from inside advance, so the rest of the running step must not go on
    // with the old clip. Left alone, 2.2 s of Spin would give seven events; here they end at Mid.
    out.onEvent = [&](std::string_view m) {
        if (m == "Mid") anim.play("Idle");
    };
    anim.play("Spin");
    step(2.2f);
    EXPECT_THAT(out.events, ElementsAre("Start", "Mid"));
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST_F(Rig, PoseFollowsTheClipTime) {
    using P = AnimProperty;
    anim.play("Spin");
    step(0.25f);
    EXPECT_NEAR(out.pose("", P::Position).x, 2.5f, 1e-5);
    step(1.0f);  // wrapped to 0.25
    EXPECT_NEAR(out.pose("", P::Position).x, 2.5f, 1e-5);

    anim.play("Fly");  // speed 2
    // 0.2 s at speed 2 is clip time 0.4, which gives x = 4.
    step(0.2f);
    EXPECT_NEAR(out.pose("", P::Position).x, 4.0f, 1e-5);

    anim.play("Land");
    // Land's clip does not loop, so 5 s leave the clip time at 1 and the scale at its last key, 3.
    step(5.0f);  // held at its end
    EXPECT_NEAR(out.pose("Arm", P::Scale).y, 3.0f, 1e-5);
    EXPECT_NEAR(anim.clipTime(), 1.0f, 1e-6);
}

// Each kind of state is moved off its default first. isFly matters most: its default is true, so a
// reset that merely cleared the flags would fail here.
TEST_F(Rig, ResetRestoresEntryStateAndDefaults) {
    anim.setBool("isRun", true);
    anim.setBool("isFly", false);
    anim.setTrigger("Hide");
    anim.play("Land");
    step(0.5f);

    anim.reset();
    EXPECT_EQ(anim.currentStateName(), "Idle");
    EXPECT_EQ(anim.stateTime(), 0);
    EXPECT_FALSE(anim.getBool("isRun"));
    EXPECT_TRUE(anim.getBool("isFly"));  // its default is true
    EXPECT_FALSE(anim.isTriggerPending("Hide"));
    // A step after the reset shows that no leftover flag or trigger leads out of Idle.
    step(0.1f);
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

// The repeated isJump adds no second warning, and reading the unknown flag gives false. Flags and
// triggers are looked up apart, so setTrigger on a flag's name is refused as unknown and leaves
// the flag alone.
TEST_F(Rig, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture log;
    anim.setBool("isJump", true);
    anim.setBool("isJump", true);
    EXPECT_FALSE(anim.getBool("isJump"));
    anim.setTrigger("isRun");  // a flag, not a trigger
    EXPECT_FALSE(anim.getBool("isRun"));
    EXPECT_THAT(log.texts(LogLevel::Warning), ElementsAre("animator 'Test/Controller': no flag 'isJump'",
                                                          "animator 'Test/Controller': no trigger 'isRun'"));
}

// The example content: the happy clip's end event clears its own flag, as the game's bodies do.
TEST(ExampleUnicorn, HappyClipClearsItsFlagAndReturnsToTheRun) {
    testing::SourceTreeAssets assets;
    auto data = parseController("Animations/ExampleUnicorn", *assets.readText("Animations/ExampleUnicorn"),
                                [&](const std::string& p) { return parseClip(p, *assets.readText(p)); });
    AnimatorState anim(data);
    Recorder out;
    // Stands in for a listener component: the flag is cleared while advance is still running, and
    // the transition back to Run follows from that.
    out.onEvent = [&](std::string_view m) {
        if (m == "OffHappy") anim.setBool("isHappy", false);
    };
    anim.setBool("isRun", true);
    anim.advance(0.15f, out, out);
    EXPECT_EQ(anim.currentStateName(), "Run");
    EXPECT_NEAR(out.pose("Body", AnimProperty::Position).y, 0.075f, 1e-5);

    anim.setBool("isHappy", true);
    // Eleven steps make 1.1 s, enough for the happy clip to end once and for Run to be entered
    // again.
    for (int i = 0; i < 11; ++i) anim.advance(0.1f, out, out);
    EXPECT_EQ(std::count(out.events.begin(), out.events.end(), "OffHappy"), 1);
    EXPECT_EQ(anim.currentStateName(), "Run");
    EXPECT_TRUE(anim.getBool("isRun"));
}

}  // namespace
}  // namespace gg
