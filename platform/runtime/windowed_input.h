// The device input source of the window: SDL events gathered between frames and handed to the input
// state at the start of the next one. Mouse button 1 is pointer button 0 (the finger), the right
// button 1, the middle 2; positions are drawable pixels from the bottom-left corner, y up; touch
// fingers become touches; keys go by name.
#pragma once
#include <optional>
#include <vector>

#include "platform/input/input_state.h"

union SDL_Event;

namespace gg {

class WindowedInput : public InputSource {
public:
    // The pixel size of the drawable and of the window, which mouse positions are given in.
    void setSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    // Takes one event; the loop passes every event it polls.
    void handle(const SDL_Event& event);
    void sample(int64_t frame, InputState& state) override;

    // The key an SDL key code stands for, if the input model has it.
    static std::optional<Key> keyFor(int sdlKeyCode);

private:
    struct Pending {
        enum class Kind { Move, Press, Release, KeyDown, KeyUp, FingerDown, FingerMove, FingerUp, Quit };
        Kind kind;
        vec2 position{0.0f};
        int button = 0;
        Key key = Key::A;
        long long finger = 0;
    };
    vec2 fromWindow(int x, int y) const;
    vec2 fromTouch(float x, float y) const;
    int fingerId(long long finger);

    std::vector<Pending> pending_;
    std::vector<long long> fingers_;  // SDL finger ids by touch id (index); -1 once lifted
    int drawableWidth_ = 1, drawableHeight_ = 1, windowWidth_ = 1, windowHeight_ = 1;
};

}  // namespace gg
