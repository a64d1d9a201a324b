/*
 * Turns a text script into a list of input events and plays them into an InputState frame by
 * frame. Loading reads the whole file and hands it to the parser, which gives either the complete
 * script or an error for the first bad line. The constructor puts the events in frame order, and
 * sampling walks them with a cursor that only moves forward. Frames must therefore be sampled in
 * rising order, and a second replay needs a fresh object.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gg {

ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {
    // Stable, so events of one frame keep their script order: a "5 down" written before a "5 up"
    // is still applied first. The single cursor in sample and lastFrame both need the list sorted.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

namespace {
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Finite numbers only: from_chars also takes "nan" and "inf", which no pointer or step can be.
bool parseNumber(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character it cannot use, so "12px" reads 12 with ptr short of
    // the end and is refused.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}
}  // namespace

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& source) {
    std::vector<InputEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNo;
        // Always throws, so the code after a failed test may rely on what was tested.
        auto fail = [&](const std::string& what) {
            throw InputScriptError(source + ":" + std::to_string(lineNo) + ": " + what);
        };
        // The comment goes before the line is split, so a path or caption cannot contain "#".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        InputEvent e;
        {
            const char* end = words[0].data() + words[0].size();
            auto r = std::from_chars(words[0].data(), end, e.frame);
            // "3.5" stops at the dot and "-1" parses but is negative; both are refused, as is a
            // number too large for the frame type.
            if (r.ec != std::errc() || r.ptr != end || e.frame < 0)
                fail("expected a frame number, got '" + words[0] + "'");
        }
        if (words.size() < 2) fail("missing the event after the frame number");
        const std::string& verb = words[1];
        auto point = [&] {
            if (words.size() != 4) fail("'" + verb + "' takes x and y");
            if (!parseNumber(words[2], e.position.x) || !parseNumber(words[3], e.position.y))
                fail("'" + verb + "': x and y must be numbers");
        };
        // The rest of the line after the verb, for paths and captions with spaces.
        auto rest = [&] {
            // The search for the verb starts after the frame number, and only blanks lie between
            // them, so it finds the verb itself even if the text repeats it: "12 click Menu/click"
            // yields "Menu/click".
            const size_t at = line.find(verb, line.find(words[0]) + words[0].size()) + verb.size();
            std::string r = line.substr(at);
            r.erase(0, r.find_first_not_of(" \t"));
            // Also drops the "\r" of files with Windows line ends. If nothing is left,
            // find_last_not_of gives npos, which wraps to 0 with the + 1 and empties the string.
            r.erase(r.find_last_not_of(" \t\r") + 1);
            if (r.empty()) fail("'" + verb + "' needs a " + (verb == "click" ? "scene path" : "caption"));
            return r;
        };
        if (verb == "down")
            e.kind = InputEvent::Kind::Down, point();
        else if (verb == "move")
            e.kind = InputEvent::Kind::Move, point();
        else if (verb == "up")
            e.kind = InputEvent::Kind::Up, point();
        else if (verb == "middle")
            e.kind = InputEvent::Kind::Middle, point();
        else if (verb == "key") {
            if (words.size() != 4 || (words[3] != "down" && words[3] != "up"))
                fail("expected 'key <KEY> down|up'");
            auto k = keyFromName(words[2]);
            if (!k) fail("unknown key '" + words[2] + "'");
            e.key = *k;
            e.kind = words[3] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        } else if (verb == "step") {
            float secs = 0;
            // The word count is tested first, so words[2] exists when it is parsed. The float
            // serves only for the range test; the event keeps a double.
            if (words.size() != 3 || !parseNumber(words[2], secs) || !(secs > 0) || secs > 10)
                fail("'step' takes a step in seconds, above 0 and at most 10");
            e.kind = InputEvent::Kind::Step;
            // Keep every digit the recorder wrote: replays must step exactly as the run did.
            e.seconds = std::stod(words[2]);
        } else if (verb == "click")
            e.kind = InputEvent::Kind::Click, e.text = rest();
        else if (verb == "gui")
            e.kind = InputEvent::Kind::Gui, e.text = rest();
        else if (verb == "quit") {
            if (words.size() != 2) fail("'quit' takes nothing more");
            e.kind = InputEvent::Kind::Quit;
        } else
            fail("unknown event '" + verb + "'");
        events.push_back(std::move(e));
    }
    return ScriptedInput(std::move(events));
}

ScriptedInput ScriptedInput::load(const std::string& file) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    // The error_code overload does not throw, so a missing path gives false here and is reported
    // by the open test below.
    if (std::filesystem::is_directory(file, ec))
        throw InputScriptError(file + ": cannot read the input script: it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InputScriptError(file + ": cannot read the input script");
    std::ostringstream ss;
    // An empty file leaves ss empty, and parse then returns a script with no events.
    ss << in.rdbuf();
    if (in.bad()) throw InputScriptError(file + ": cannot read the input script: read error");
    return parse(ss.str(), file);
}

void ScriptedInput::sample(int64_t frame, InputState& s) {
    s.beginFrame();
    // Compares with <= so that events of frames that were not sampled arrive late instead of
    // blocking the cursor: after sample(0), sample(5) applies everything from frames 1 to 5 in
    // order.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const InputEvent& e = events_[next_++];
        switch (e.kind) {
            case InputEvent::Kind::Down:
                // The pointer moves first, so the button goes down at the event's position and not
                // at the previous one.
                s.movePointer(e.position), s.pressButton(0);
                break;
            case InputEvent::Kind::Move:
                s.movePointer(e.position);
                break;
            case InputEvent::Kind::Up:
                s.movePointer(e.position), s.releaseButton(0);
                break;
            case InputEvent::Kind::Middle:
                // Press and release are both given in one call, so the script needs no second
                // event to let the button go.
                s.movePointer(e.position), s.pressButton(2), s.releaseButton(2);
                break;
            case InputEvent::Kind::KeyDown:
                s.pressKey(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                s.releaseKey(e.key);
                break;
            case InputEvent::Kind::Click:
                s.clickUi(e.text);
                break;
            case InputEvent::Kind::Gui:
                s.pressOverlay(e.text);
                break;
            case InputEvent::Kind::Step:
                s.setFrameStep(e.seconds);
                break;
            case InputEvent::Kind::Quit:
                s.requestQuit();
                break;
        }
    }
}

}  // namespace gg
