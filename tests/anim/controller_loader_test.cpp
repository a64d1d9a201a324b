/*
 * Feeds controllers and clips written as JSON literals to the loader and checks the error texts,
 * the parsed data, and how results are shared and cached. Small helpers wrap a fragment in an
 * otherwise valid document, so a case spells out just the part it is about. The parsing tests hand
 * both texts to testing::controllerFrom, with the clip filed under the path that a state names.
 * The library tests fill a store instead, which lets them count reads or replace a text between
 * two loads. The last test loads real files from the source tree.
 */
#include "platform/anim/controller_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/controller_library.h"
#include "tests/anim/anim_test_support.h"

namespace gg {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// A valid clip for the cases where the controller is at fault, so that an error cannot come from
// the clip.
const char* kGoodClip = R"({"name": "Walk", "length": 1, "tracks": [{"path": "", "property": "position",
    "keys": [{"time": 0, "value": [0, 0, 0]}]}]})";

// Splices two JSON arrays, unescaped, into a controller that already has the flag isRun, the
// trigger Show and the entry Idle. The states passed in therefore need one named Idle, or the
// entry would name no state.
std::string controllerWith(const std::string& states, const std::string& transitions = "[]") {
    return R"({"flags": {"isRun": false}, "triggers": ["Show"], "entry": "Idle", "states": )" + states +
           R"(, "transitions": )" + transitions + "}";
}
// Idle has index 0 and no clip; Run has index 1 and pulls in Clips/Walk. A fault in that clip is
// thus met while the controller loads.
const std::string kStates = R"([{"name": "Idle"}, {"name": "Run", "clip": "Clips/Walk"}])";

// The length is fixed at 1, so key and event times must lie in 0..1. The members follow a comma,
// so an empty string would not give valid JSON.
std::string clipWith(const std::string& members) {
    return R"({"name": "Walk", "length": 1, )" + members + "}";
}

// Each case holds one fault. The message has to lead an author of content to the place, so the
// test looks for the file, state or field in it and not just for an exception.
TEST(ControllerLoader, MalformedFilesNameFileStateAndField) {
    struct Case {
        const char* what;
        std::string controller;  // parsed as "Test/Controller"
        std::string clip;        // served as "Clips/Walk"
        // Every one of these must occur somewhere in the message; their order does not matter.
        std::vector<std::string> mentions;
    };
    // A valid key list for tracks whose fault lies in another field, so the keys cannot be what
    // gets reported.
    const std::string keys0 = R"("keys": [{"time": 0, "value": [0, 0, 0]}])";
    // Field paths in the expected texts count from zero: 'tracks[0].keys[1].time' is the second
    // key of the first track, where 0.2 follows 0.5. A key at time 2 in a clip of length 1 must be
    // answered with the allowed range, 0..1.
    const std::vector<Case> cases = {
        {"not JSON", "{\"states\": [", kGoodClip, {"Test/Controller", "not valid JSON"}},
        {"no states", R"({"entry": "Idle"})", kGoodClip, {"Test/Controller", "'states'", "missing"}},
        {"entry names no state",
         R"({"entry": "Nope", "states": [{"name": "Idle"}]})",
         kGoodClip,
         {"'entry'", "no state 'Nope'"}},
        {"two states of one name",
         controllerWith(R"([{"name": "Idle"}, {"name": "Idle"}])"),
         kGoodClip,
         {"states[1].name", "a second state named 'Idle'"}},
        {"negative speed",
         controllerWith(R"([{"name": "Idle", "speed": -1}])"),
         kGoodClip,
         {"state 'Idle'", "'speed'", "at least 0"}},
        {"misspelt state field",
         controllerWith(R"([{"name": "Idle", "lop": true}])"),
         kGoodClip,
         {"state 'Idle'", "'lop'", "unknown field"}},
        {"missing clip file",
         controllerWith(R"([{"name": "Idle", "clip": "Clips/Gone"}])"),
         kGoodClip,
         {"Test/Controller", "state 'Idle'", "'clip'", "Clips/Gone"}},
        {"flag default not a truth value",
         R"({"flags": {"isRun": 1}, "entry": "Idle", "states": [{"name": "Idle"}]})",
         kGoodClip,
         {"'flags.isRun'", "true or false"}},
        {"flag and trigger of one name",
         R"({"flags": {"Show": false}, "triggers": ["Show"], "entry": "Idle", "states": [{"name": "Idle"}]})",
         kGoodClip,
         {"'triggers[0]'", "a second parameter named 'Show'"}},
        {"transition to no state",
         controllerWith(kStates, R"([{"from": "Idle", "to": "Fly", "exitTime": 1}])"),
         kGoodClip,
         {"'transitions[0].to'", "no state 'Fly'"}},
        {"transition from a state and from any",
         controllerWith(kStates, R"([{"from": "Idle", "fromAny": true, "to": "Run", "exitTime": 1}])"),
         kGoodClip,
         {"'transitions[0].from'", "either"}},
        {"condition on an unknown flag",
         controllerWith(kStates,
                        R"([{"from": "Idle", "to": "Run", "conditions": [{"flag": "isFly", "is": true}]}])"),
         kGoodClip,
         {"transition 0 (Idle -> Run)", "'conditions[0].flag'", "no flag 'isFly'"}},
        {"trigger condition naming a flag",
         controllerWith(kStates, R"([{"fromAny": true, "to": "Run", "conditions": [{"trigger": "isRun"}]}])"),
         kGoodClip,
         {"transition 0 (any state -> Run)", "'conditions[0].trigger'", "no trigger 'isRun'"}},
        {"flag condition without a value",
         controllerWith(kStates, R"([{"from": "Idle", "to": "Run", "conditions": [{"flag": "isRun"}]}])"),
         kGoodClip,
         {"'conditions[0].is'", "missing"}},
        {"negative exit time",
         controllerWith(kStates, R"([{"from": "Idle", "to": "Run", "exitTime": -0.5}])"),
         kGoodClip,
         {"transition 0 (Idle -> Run)", "'exitTime'"}},
        {"transition with nothing to wait for",
         controllerWith(kStates, R"([{"from": "Idle", "to": "Run"}])"),
         kGoodClip,
         {"transition 0", "'conditions'", "needs a condition or an exit time"}},
        {"self transition that may not re-enter",
         controllerWith(kStates, R"([{"from": "Run", "to": "Run", "exitTime": 1}])"),
         kGoodClip,
         {"transition 0 (Run -> Run)", "'canReenter'"}},
        // Clip files: the error names the clip file, the clip and the field.
        {"clip without name",
         controllerWith(kStates),
         R"({"length": 1})",
         {"Clips/Walk", "'name'", "missing"}},
        {"negative length",
         controllerWith(kStates),
         R"({"name": "Walk", "length": -1})",
         {"Clips/Walk", "clip 'Walk'", "'length'"}},
        {"key past the end",
         controllerWith(kStates),
         clipWith(
             R"("tracks": [{"path": "", "property": "scale", "keys": [{"time": 2, "value": [1, 1, 1]}]}])"),
         {"clip 'Walk'", "'tracks[0].keys[0].time'", "0..1"}},
        {"keys going back",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "", "property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]},
                     {"time": 0.2, "value": [1, 1, 1]}]}])"),
         {"'tracks[0].keys[1].time'", "back in time"}},
        {"value of two numbers",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}])"),
         {"'tracks[0].keys[0].value'", "three numbers"}},
        {"unknown property",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "", "property": "colour", )" + keys0 + "}]"),
         {"'tracks[0].property'", "'colour'"}},
        {"unknown mode",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "", "property": "scale", "mode": "cubic", )" + keys0 + "}]"),
         {"'tracks[0].mode'", "'cubic'"}},
        {"no keys",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "", "property": "scale", "keys": []}])"),
         {"'tracks[0].keys'", "at least one key"}},
        {"two tracks for one part and property",
         controllerWith(kStates),
         clipWith(R"("tracks": [{"path": "Leg", "property": "scale", )" + keys0 + R"(},
                                {"path": "Leg", "property": "scale", )" +
                  keys0 + "}]"),
         {"'tracks[1]'", "part 'Leg'"}},
        {"event past the end",
         controllerWith(kStates),
         clipWith(R"("events": [{"time": 1.5, "method": "Die"}])"),
         {"clip 'Walk'", "'events[0].time'"}},
        {"event without method",
         controllerWith(kStates),
         clipWith(R"("events": [{"time": 1, "method": ""}])"),
         {"'events[0].method'", "empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only AnimDataError is caught below. An exception of another type would leave the loop
        // and fail the test as a whole.
        try {
            testing::controllerFrom(c.controller, {{"Clips/Walk", c.clip}});
            // Reached only when loading succeeded. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const AnimDataError& e) {
            for (const std::string& m : c.mentions) EXPECT_THAT(e.what(), HasSubstr(m));
        }
    }
}

// Sets the optional fields to values that differ from the plain case and reads each one back from
// the parsed data.
TEST(ControllerLoader, ReadsEveryPartOfTheFormat) {
    auto data = testing::controllerFrom(
        controllerWith(
            R"([{"name": "Idle"}, {"name": "Run", "clip": "Clips/Walk", "speed": 1.5, "loop": true}])",
            R"([{"fromAny": true, "to": "Run", "conditions": [{"trigger": "Show"},
                             {"flag": "isRun", "is": false}], "exitTime": 0.5, "canReenter": true}])"),
        {{"Clips/Walk", clipWith(R"("tracks": [{"path": "Body/Leg", "property": "rotation", "mode": "step",
              "keys": [{"time": 0, "value": [0, 90, 0]}]}],
              "events": [{"time": 1, "method": "B"}, {"time": 0.2, "method": "A"}, {"time": 1, "method": "C"}])")}});
    // States keep their file order, so index 1 is Run.
    const AnimStateData& run = data->states[1];
    EXPECT_EQ(run.speed, 1.5f);
    EXPECT_TRUE(run.loop);  // the state's own setting wins over the clip's
    // Fatal on failure, because the next line goes through the pointer.
    ASSERT_TRUE(run.clip);
    const ClipTrack& track = run.clip->tracks.at(0);
    EXPECT_EQ(track.path, "Body/Leg");
    EXPECT_EQ(track.property, AnimProperty::Rotation);
    EXPECT_EQ(track.mode, KeyMode::Step);
    // The file lists B at 1, A at 0.2 and C at 1. Sorting has to bring A to the front and still
    // keep B ahead of C, which an unstable sort would not promise.
    std::vector<std::string> order;
    for (const ClipEvent& e : run.clip->events) order.push_back(e.method);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));  // by time, file order at one time

    const AnimTransition& t = data->transitions.at(0);
    // A transition from any state has no source index and is marked with -1; the target is an
    // index into the states.
    EXPECT_EQ(t.from, -1);
    EXPECT_EQ(t.to, 1);
    EXPECT_EQ(t.exitTime, 0.5f);
    EXPECT_TRUE(t.canReenter);
    ASSERT_EQ(t.conditions.size(), 2u);
    EXPECT_EQ(t.conditions[0].kind, ConditionKind::Trigger);
    // The wanted value of a flag is folded into the kind, so "is": false gives FlagFalse.
    EXPECT_EQ(t.conditions[1].kind, ConditionKind::FlagFalse);
    // A from-any transition may leave every state.
    EXPECT_EQ(data->states[0].transitions, std::vector<int>{0});
    // The number is an index into data->transitions. Run is the target of this transition and
    // lists it too, which fits canReenter being true.
    EXPECT_EQ(data->states[1].transitions, std::vector<int>{0});
}

// Controllers A and B name the same clip, A from its second state and B from its first, so one
// parsed clip has to serve both.
TEST(ControllerLibrary, SharesParsedControllersAndClips) {
    testing::TextAssets assets;
    assets.texts["Clips/Walk"] = kGoodClip;
    assets.texts["A"] = controllerWith(kStates);
    assets.texts["B"] = controllerWith(R"([{"name": "Idle", "clip": "Clips/Walk"}])");
    ControllerLibrary library(assets);

    auto a = library.controller("A");
    ASSERT_TRUE(a);
    // Compares pointers: the second request must give back the same object, not an equal copy.
    EXPECT_EQ(library.controller("A"), a);
    EXPECT_EQ(library.controller("B")->states[0].clip, a->states[1].clip);
    EXPECT_EQ(library.clipCount(), 1u);
    // Taken once both controllers and their clip are loaded, so a higher count later could only
    // come from reading a file again.
    const int reads = assets.reads;
    library.controller("A");
    library.controller("B");
    EXPECT_EQ(assets.reads, reads);  // no file read twice
    // A file that does not exist gives null, while a malformed one throws.
    EXPECT_EQ(library.controller("Missing"), nullptr);
}

// A clip without a length makes the load of the controller that uses it fail. The library must
// keep nothing of that attempt, so a corrected file can be loaded later.
TEST(ControllerLibrary, AMalformedFileIsNotKept) {
    testing::TextAssets assets;
    assets.texts["Clips/Walk"] = R"({"name": "Walk"})";
    assets.texts["A"] = controllerWith(kStates);
    ControllerLibrary library(assets);
    // The call sits in a lambda because the matcher has to run it itself to catch the exception.
    EXPECT_THAT([&] { library.controller("A"); }, ::testing::ThrowsMessage<AnimDataError>(
                                                      AllOf(HasSubstr("Clips/Walk"), HasSubstr("'length'"))));
    EXPECT_EQ(library.controllerCount(), 0u);

    // The same library is asked again after the text is replaced. Had it remembered the failure or
    // the old text, this load would fail as well.
    assets.texts["Clips/Walk"] = kGoodClip;
    EXPECT_TRUE(library.controller("A"));
}

// Ties the test to the shipped example: renaming its entry state or changing how many clips it
// uses means updating the expectations here.
TEST(ControllerLibrary, LoadsTheExampleContent) {
    testing::SourceTreeAssets assets;
    ControllerLibrary library(assets);
    auto data = library.controller("Animations/ExampleUnicorn");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->states[data->entryState].name, "Idle");
    EXPECT_EQ(library.clipCount(), 2u);
}

}  // namespace
}  // namespace gg
