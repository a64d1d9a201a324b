// The input of one frame: pointer buttons (went down, held, went up), the pointer position in screen
// pixels with the origin at the bottom left, touches, and keys. Sampled once at the start of a frame by
// an input source; every hook of that frame sees the same state. A World service: gg::input().
#pragma once
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key.h"

namespace gg {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    explicit InputState(World&) {}
    InputState() = default;

    // ---- queries (button 0 is the first pointer button or the first touch, 1 the second, 2 the middle)
    bool buttonWentDown(int button) const { return valid(button) && wentDown_[button]; }
    bool buttonHeld(int button) const { return valid(button) && (held_[button] || wentDown_[button]); }
    bool buttonWentUp(int button) const { return valid(button) && wentUp_[button]; }
    // Whether the button or key is down once this frame's changes are in (a tap within the frame is
    // not): with the edges, the order of a frame's changes, which a recording of the frame needs.
    bool buttonIsDown(int button) const { return valid(button) && held_[button]; }
    bool keyIsDown(Key k) const { return keysHeld_[idx(k)]; }
    vec3 pointerPosition() const { return vec3(pointer_, 0.0f); }
    bool keyWentDown(Key k) const { return keysDown_[idx(k)]; }
    bool keyHeld(Key k) const { return keysHeld_[idx(k)] || keysDown_[idx(k)]; }
    bool keyWentUp(Key k) const { return keysUp_[idx(k)]; }
    bool anyKeyWentDown() const { return keysDown_.any(); }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Scripted presses of UI buttons by scene path and of overlay buttons by caption, this frame.
    const std::vector<std::string>& uiClicks() const { return uiClicks_; }
    const std::vector<std::string>& overlayPresses() const { return overlayPresses_; }
    bool quitRequested() const { return quit_; }
    // The real step this frame is to run with, when a replay gives one (a recorded windowed run).
    const std::optional<double>& frameStep() const { return frameStep_; }

    // ---- what sources call
    void beginFrame();  // clears the went-down and went-up edges of the last frame
    void pressButton(int button);
    void releaseButton(int button);
    void movePointer(vec2 screenPosition);
    void pressKey(Key k);
    void releaseKey(Key k);
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    void clickUi(std::string path) { uiClicks_.push_back(std::move(path)); }
    void pressOverlay(std::string caption) { overlayPresses_.push_back(std::move(caption)); }
    void requestQuit() { quit_ = true; }
    void setFrameStep(double seconds) { frameStep_ = seconds; }
    // Taken by the overlay once it has reported a scripted press, so each click is reported once.
    bool takeOverlayPress(const std::string& caption);

private:
    static bool valid(int b) { return b >= 0 && b < 3; }
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    bool wentDown_[3] = {}, held_[3] = {}, wentUp_[3] = {};
    vec2 pointer_{0.0f};
    std::bitset<static_cast<size_t>(Key::Count)> keysDown_, keysHeld_, keysUp_;
    std::vector<Touch> touches_;
    std::vector<std::string> uiClicks_, overlayPresses_;
    bool quit_ = false;
    std::optional<double> frameStep_;
};

// The input state of the current World.
InputState& input();

// Fills the input state at the start of each frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void sample(int64_t frame, InputState& state) = 0;
};

}  // namespace gg
