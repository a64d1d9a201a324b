// Scripted input: one event per line, frames counted from 0, "#" starts a comment.
//   <frame> down <x> <y>     first pointer button goes down at (x, y)
//   <frame> move <x> <y>     pointer moves (button state unchanged)
//   <frame> up <x> <y>       first pointer button goes up
//   <frame> middle <x> <y>   middle button pressed and released in this frame
//   <frame> key <KEY> down|up
//   <frame> click <path>     press and release the UI button at this scene path
//   <frame> gui <caption>    press the overlay button with this caption
//   <frame> step <seconds>   run this frame with this real step (recorded windowed runs)
//   <frame> quit             end the run
// Frame 0 is the first frame the runtime steps.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input_state.h"

namespace gg {

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputEvent {
    enum class Kind { Down, Move, Up, Middle, KeyDown, KeyUp, Click, Gui, Step, Quit };
    int64_t frame = 0;
    Kind kind = Kind::Move;
    vec2 position{0.0f};
    Key key = Key::A;
    std::string text;    // scene path or caption
    double seconds = 0;  // a step
};

class ScriptedInput : public InputSource {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<InputEvent> events);
    // Throws InputScriptError "<source>:<line>: <what>" for a malformed line.
    static ScriptedInput parse(const std::string& text, const std::string& sourceName);
    static ScriptedInput load(const std::string& file);

    void sample(int64_t frame, InputState& state) override;
    const std::vector<InputEvent>& events() const { return events_; }
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<InputEvent> events_;  // sorted by frame, stable
    size_t next_ = 0;
};

}  // namespace gg
