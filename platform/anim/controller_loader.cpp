/*
 * Turns JSON text into controller and clip data, checking each field as it is read and throwing at
 * the first problem. A Place carries the file and the current state, clip or transition into every
 * check, so the parsing code passes only field names. Controllers are read in dependency order:
 * parameters, then states with their clips, then the entry state and transitions, whose names are
 * resolved to indices in the lists already built. Results are filled through local pointers and
 * returned as const, so a throw leaves no half-built data with the caller.
 */
#include "platform/anim/controller_loader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace gg {
namespace {

using nlohmann::json;

// Where in a file we are, so that every error names the file, the state or clip, and the field.
class Place {
public:
    // Holds `source` by reference, so that string must outlive the Place; `where` is its own copy
    // and may be a temporary.
    Place(const std::string& source, std::string where) : source_(source), where_(std::move(where)) {}

    // Never returns, so the checks below can use a value straight after testing it. An empty field
    // drops that part of the message. With source "A", place "clip" and field "name", the text
    // reads "A: clip: field 'name': missing".
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        std::string message = source_ + ": " + where_;
        if (!field.empty()) message += ": field '" + field + "'";
        throw AnimDataError(message + ": " + what);
    }

    // Refuses members outside `known`; a misspelt optional field would otherwise be ignored.
    void onlyKnown(const json& object, const std::string& prefix,
                   std::initializer_list<const char*> known) const {
        // Callers check object() first, since key() throws the JSON library's own error on list
        // elements. The prefix is empty at the top level and ends in a dot below it, as in
        // "tracks[0].".
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found =
                std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!found) fail(prefix + it.key(), "unknown field");
        }
    }

    // Returns a reference into the parsed document, valid only while that document lives. A member
    // set to null counts as present here and is refused by the type check that follows.
    const json& member(const json& object, const std::string& prefix, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) fail(prefix + key, "missing");
        return *it;
    }

    const json& object(const json& j, const std::string& field) const {
        if (!j.is_object()) fail(field, "must be an object");
        return j;
    }

    const json& array(const json& j, const std::string& field) const {
        if (!j.is_array()) fail(field, "must be a list");
        return j;
    }

    // Emptiness is an error unless the caller allows it, as parseTrack does for a part path.
    std::string text(const json& j, const std::string& field, bool allowEmpty = false) const {
        if (!j.is_string()) fail(field, "must be text");
        std::string s = j.get<std::string>();
        if (s.empty() && !allowEmpty) fail(field, "must not be empty");
        return s;
    }

    bool boolean(const json& j, const std::string& field) const {
        if (!j.is_boolean()) fail(field, "must be true or false");
        return j.get<bool>();
    }

    float number(const json& j, const std::string& field) const {
        if (!j.is_number()) fail(field, "must be a number");
        float v = j.get<float>();
        // Tested after the conversion to float: 1e39 is finite as a double but too large for a
        // float.
        if (!std::isfinite(v)) fail(field, "must be a finite number");
        return v;
    }

    float numberIn(const json& j, const std::string& field, float lo, float hi) const {
        // number() has to come first because NaN would pass both comparisons below. Both bounds
        // are inclusive.
        float v = number(j, field);
        if (v < lo || v > hi) {
            // An infinite upper bound means there is none, and it gets its own wording because
            // JSON would print infinity as null.
            if (std::isinf(hi)) fail(field, "must be at least " + json(lo).dump());
            fail(field, "must lie in " + json(lo).dump() + ".." + json(hi).dump());
        }
        return v;
    }

    vec3 vector3(const json& j, const std::string& field) const {
        // The size test protects the three index reads; a bad component is then named by its
        // position, such as "keys[1].value[2]".
        if (!j.is_array() || j.size() != 3) fail(field, "must be a list of three numbers");
        return {number(j[0], field + "[0]"), number(j[1], field + "[1]"), number(j[2], field + "[2]")};
    }

private:
    const std::string& source_;
    std::string where_;
};

json parseJson(const std::string& source, const std::string& text) {
    try {
        // Only syntax errors are translated here; wrong types and missing members are caught later
        // by Place, before the library would throw for them.
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw AnimDataError(source + ": not valid JSON: " + e.what());
    }
}

// Builds the list part of a field name: "keys" and 2 give "keys[2]".
std::string indexed(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

AnimProperty parseProperty(const Place& at, const json& j, const std::string& field) {
    std::string name = at.text(j, field);
    if (name == "position") return AnimProperty::Position;
    if (name == "rotation") return AnimProperty::Rotation;
    if (name == "scale") return AnimProperty::Scale;
    // No return is needed after this, because fail() does not come back.
    at.fail(field, "'" + name + "' is not position, rotation or scale");
}

// `length` must already be validated, since it is the upper limit for each key time. `prefix` is
// the track's position, such as "tracks[0]", without a trailing dot.
ClipTrack parseTrack(const Place& at, const json& j, const std::string& prefix, float length) {
    at.object(j, prefix);
    at.onlyKnown(j, prefix + ".", {"path", "property", "mode", "keys"});
    ClipTrack track;
    track.path = at.text(at.member(j, prefix + ".", "path"), prefix + ".path", true);
    track.property = parseProperty(at, at.member(j, prefix + ".", "property"), prefix + ".property");
    if (auto it = j.find("mode"); it != j.end()) {
        std::string mode = at.text(*it, prefix + ".mode");
        if (mode == "linear") {
            track.mode = KeyMode::Linear;
        } else if (mode == "step") {
            track.mode = KeyMode::Step;
        } else {
            at.fail(prefix + ".mode", "'" + mode + "' is not linear or step");
        }
    }
    const json& keys = at.array(at.member(j, prefix + ".", "keys"), prefix + ".keys");
    // sampleTrack reads the first or last key without testing for an empty list, so this check is
    // what makes that valid.
    if (keys.empty()) at.fail(prefix + ".keys", "needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string kp = prefix + "." + indexed("keys", i);
        at.object(keys[i], kp);
        at.onlyKnown(keys[i], kp + ".", {"time", "value"});
        Keyframe key;
        key.time = at.numberIn(at.member(keys[i], kp + ".", "time"), kp + ".time", 0, length);
        key.value = at.vector3(at.member(keys[i], kp + ".", "value"), kp + ".value");
        // Compares with the previous key only, which is enough to keep the whole list ordered for
        // sampleTrack's binary search. Times 0, 0.4, 0.4 pass as a jump; 0, 0.4, 0.3 fail at
        // keys[2]. Keys are refused rather than sorted.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            at.fail(kp + ".time", "keys go back in time");
        track.keys.push_back(key);
    }
    return track;
}

// The reverse of parseProperty, used for error messages; a new property needs an entry in both.
const char* propertyName(AnimProperty p) {
    switch (p) {
        case AnimProperty::Position:
            return "position";
        case AnimProperty::Rotation:
            return "rotation";
        case AnimProperty::Scale:
            return "scale";
    }
    return "?";
}

}  // namespace

std::shared_ptr<const ClipData> parseClip(const std::string& source, const std::string& text) {
    json j = parseJson(source, text);
    auto clip = std::make_shared<ClipData>();
    clip->source = source;
    {
        // The name is read first under the plain label "clip", so that all later errors can use a
        // Place that includes it.
        Place top(source, "clip");
        top.object(j, "");
        clip->name = top.text(top.member(j, "", "name"), "name");
    }
    Place at(source, "clip '" + clip->name + "'");
    at.onlyKnown(j, "", {"name", "length", "loop", "tracks", "events"});
    // Read before tracks and events because their times are checked against it. Zero is accepted,
    // and then every key and event time must be 0 as well.
    clip->length = at.numberIn(at.member(j, "", "length"), "length", 0, INFINITY);
    if (auto it = j.find("loop"); it != j.end()) clip->loop = at.boolean(*it, "loop");

    if (auto it = j.find("tracks"); it != j.end()) {
        const json& tracks = at.array(*it, "tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            ClipTrack track = parseTrack(at, tracks[i], indexed("tracks", i), clip->length);
            // A part may have one track per property. Position and scale for "Body" can stand side
            // by side, but a second position track for "Body" is refused, even if its keys cover
            // other times.
            for (const ClipTrack& other : clip->tracks) {
                if (other.path == track.path && other.property == track.property) {
                    at.fail(indexed("tracks", i), "a second " + std::string(propertyName(track.property)) +
                                                      " track for part '" + track.path + "'");
                }
            }
            clip->tracks.push_back(std::move(track));
        }
    }
    if (auto it = j.find("events"); it != j.end()) {
        const json& events = at.array(*it, "events");
        for (size_t i = 0; i < events.size(); ++i) {
            std::string ep = indexed("events", i);
            at.object(events[i], ep);
            at.onlyKnown(events[i], ep + ".", {"time", "method"});
            ClipEvent event;
            event.time = at.numberIn(at.member(events[i], ep + ".", "time"), ep + ".time", 0, clip->length);
            event.method = at.text(at.member(events[i], ep + ".", "method"), ep + ".method");
            clip->events.push_back(std::move(event));
        }
        // Unlike keys, events may be listed in any order: times 0.8, 0.2 become 0.2, 0.8.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// `clips` is called once for each state that names a clip, so sharing between states depends on
// the resolver. Whatever it throws passes through to the caller.
std::shared_ptr<const ControllerData> parseController(const std::string& source, const std::string& text,
                                                      const ClipResolver& clips) {
    json j = parseJson(source, text);
    auto data = std::make_shared<ControllerData>();
    data->source = source;
    Place top(source, "controller");
    top.object(j, "");
    top.onlyKnown(j, "", {"flags", "triggers", "entry", "states", "transitions"});

    // Flags and triggers share one list and one set of names, so a trigger called "Show" collides
    // with a flag called "Show". The check runs before the push, so it sees only earlier entries.
    auto addParameter = [&](const std::string& name, ParameterKind kind, bool value,
                            const std::string& field) {
        if (data->parameterIndex(name) >= 0) top.fail(field, "a second parameter named '" + name + "'");
        data->parameters.push_back({name, kind, value});
    };
    if (auto it = j.find("flags"); it != j.end()) {
        top.object(*it, "flags");
        // The JSON library iterates an object by sorted key, so flag indices follow name order,
        // not file order. Triggers come after all flags, in their listed order.
        for (auto f = it->begin(); f != it->end(); ++f) {
            if (f.key().empty()) top.fail("flags", "a flag needs a name");
            addParameter(f.key(), ParameterKind::Flag, top.boolean(f.value(), "flags." + f.key()),
                         "flags." + f.key());
        }
    }
    if (auto it = j.find("triggers"); it != j.end()) {
        top.array(*it, "triggers");
        for (size_t i = 0; i < it->size(); ++i) {
            std::string field = indexed("triggers", i);
            addParameter(top.text((*it)[i], field), ParameterKind::Trigger, false, field);
        }
    }

    const json& states = top.array(top.member(j, "", "states"), "states");
    if (states.empty()) top.fail("states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string sp = indexed("states", i);
        top.object(states[i], sp);
        AnimStateData state;
        state.name = top.text(top.member(states[i], sp + ".", "name"), sp + ".name");
        // Names must be unique because transitions and the entry refer to states by name, and
        // stateIndex would only ever find the first.
        if (data->stateIndex(state.name) >= 0)
            top.fail(sp + ".name", "a second state named '" + state.name + "'");
        Place at(source, "state '" + state.name + "'");
        at.onlyKnown(states[i], "", {"name", "clip", "speed", "loop"});
        // A null clip is treated like an absent one, leaving the pointer empty and `loop` at false
        // unless set below.
        if (auto it = states[i].find("clip"); it != states[i].end() && !it->is_null()) {
            std::string path = at.text(*it, "clip");
            state.clip = clips(path);
            if (!state.clip) at.fail("clip", "no clip file '" + path + "'");
            // The clip's own flag is the default and must be copied before the state's "loop" is
            // read. A looping clip with "loop": false on the state ends up not looping.
            state.loop = state.clip->loop;
        }
        if (auto it = states[i].find("speed"); it != states[i].end()) {
            state.speed = at.numberIn(*it, "speed", 0, INFINITY);
        }
        if (auto it = states[i].find("loop"); it != states[i].end()) state.loop = at.boolean(*it, "loop");
        data->states.push_back(std::move(state));
    }
    {
        std::string entry = top.text(top.member(j, "", "entry"), "entry");
        // Looked up only once all states are in the list, so the entry may name any of them, not
        // just the first.
        data->entryState = data->stateIndex(entry);
        if (data->entryState < 0) top.fail("entry", "no state '" + entry + "'");
    }

    if (auto it = j.find("transitions"); it != j.end()) {
        const json& list = top.array(*it, "transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string tp = indexed("transitions", i);
            top.object(list[i], tp);
            top.onlyKnown(list[i], tp + ".",
                          {"from", "fromAny", "to", "conditions", "exitTime", "canReenter"});
            const json& t = list[i];
            AnimTransition transition;
            bool fromAny = false;
            if (auto f = t.find("fromAny"); f != t.end()) fromAny = top.boolean(*f, tp + ".fromAny");
            auto from = t.find("from");
            // The two sides are equal when both sources are given or neither is, and both cases
            // are refused. "fromAny": false together with "from" passes, while "fromAny": false
            // alone does not.
            if (fromAny == (from != t.end()))
                top.fail(tp + ".from", "give either a state in 'from' or 'fromAny': true");
            std::string fromName = "any state";
            if (!fromAny) {
                fromName = top.text(*from, tp + ".from");
                // For a transition from any state this is skipped, and `from` keeps its default of
                // -1.
                transition.from = data->stateIndex(fromName);
                if (transition.from < 0) top.fail(tp + ".from", "no state '" + fromName + "'");
            }
            std::string toName = top.text(top.member(t, tp + ".", "to"), tp + ".to");
            transition.to = data->stateIndex(toName);
            if (transition.to < 0) top.fail(tp + ".to", "no state '" + toName + "'");

            // From here on the transition has a readable name.
            Place at(source, "transition " + std::to_string(i) + " (" + fromName + " -> " + toName + ")");
            if (auto c = t.find("conditions"); c != t.end()) {
                at.array(*c, "conditions");
                for (size_t k = 0; k < c->size(); ++k) {
                    std::string cp = indexed("conditions", k);
                    const json& cond = at.object((*c)[k], cp);
                    AnimCondition condition;
                    // The presence of "trigger" decides the kind of condition. Mixing it with
                    // "flag" or "is" then fails as an unknown field.
                    if (cond.contains("trigger")) {
                        at.onlyKnown(cond, cp + ".", {"trigger"});
                        std::string name = at.text(cond["trigger"], cp + ".trigger");
                        condition.parameter = data->parameterIndex(name);
                        // The negative test must come first, as it keeps -1 from being used as an
                        // index. The kind test refuses a flag's name used as a trigger; the flag
                        // branch below does the reverse.
                        if (condition.parameter < 0 ||
                            data->parameters[condition.parameter].kind != ParameterKind::Trigger) {
                            at.fail(cp + ".trigger", "no trigger '" + name + "'");
                        }
                        condition.kind = ConditionKind::Trigger;
                    } else {
                        at.onlyKnown(cond, cp + ".", {"flag", "is"});
                        std::string name = at.text(at.member(cond, cp + ".", "flag"), cp + ".flag");
                        condition.parameter = data->parameterIndex(name);
                        if (condition.parameter < 0 ||
                            data->parameters[condition.parameter].kind != ParameterKind::Flag) {
                            at.fail(cp + ".flag", "no flag '" + name + "'");
                        }
                        bool is = at.boolean(at.member(cond, cp + ".", "is"), cp + ".is");
                        // The required value is folded into the kind, so "is": false becomes
                        // FlagFalse and no separate value is stored.
                        condition.kind = is ? ConditionKind::FlagTrue : ConditionKind::FlagFalse;
                    }
                    transition.conditions.push_back(condition);
                }
            }
            if (auto e = t.find("exitTime"); e != t.end())
                transition.exitTime = at.numberIn(*e, "exitTime", 0, INFINITY);
            if (auto r = t.find("canReenter"); r != t.end())
                transition.canReenter = at.boolean(*r, "canReenter");
            // An empty "conditions" list counts as none. An exit time of 0 is enough to pass,
            // because the test asks whether it was given, not how large it is.
            if (transition.conditions.empty() && !transition.exitTime) {
                at.fail("conditions", "a transition needs a condition or an exit time");
            }
            // Catches only a named state leading to itself. A transition from any state has `from`
            // at -1, which never equals a valid target, so it passes without "canReenter".
            if (transition.from == transition.to && !transition.canReenter) {
                at.fail("canReenter",
                        "a transition from a state to itself never fires unless it may re-enter");
            }
            data->transitions.push_back(std::move(transition));
        }
    }

    // Each state keeps the transitions that may leave it, in declared order, so evaluation scans only those.
    for (size_t t = 0; t < data->transitions.size(); ++t) {
        const AnimTransition& transition = data->transitions[t];
        for (size_t s = 0; s < data->states.size(); ++s) {
            // A transition from any state is added to every state, its own target included. With
            // three states, transition 0 from state 1 and transition 1 from any, the lists are
            // {1}, {0, 1} and {1}. Walking transitions in the outer loop is what keeps each list
            // in declared order.
            if (transition.from < 0 || transition.from == static_cast<int>(s)) {
                data->states[s].transitions.push_back(static_cast<int>(t));
            }
        }
    }
    return data;
}

}  // namespace gg
