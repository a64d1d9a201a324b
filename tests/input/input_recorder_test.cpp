#include "platform/input/input_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/input/scripted_input.h"
#include "tests/support/temp_folder.h"

namespace {

using Frame = std::function<void(gg::InputState&)>;

// A source that runs one function a frame, as a bot or the window would.
class FrameSource : public gg::InputSource {
public:
    explicit FrameSource(std::vector<Frame> frames) : frames_(std::move(frames)) {}
    void sample(int64_t frame, gg::InputState& s) override {
        s.beginFrame();
        if (frame < static_cast<int64_t>(frames_.size())) frames_[frame](s);
    }

private:
    std::vector<Frame> frames_;
};

// What the game can see of a frame's input.
std::string seen(const gg::InputState& s) {
    const gg::vec3 p = s.pointerPosition();
    std::string out = std::to_string(p.x) + "," + std::to_string(p.y);
    for (int b : {0, 2})
        out += std::string(" b") + std::to_string(b) + (s.buttonWentDown(b) ? "v" : "-") +
               (s.buttonHeld(b) ? "h" : "-") + (s.buttonWentUp(b) ? "^" : "-");
    out += std::string(" P") + (s.keyWentDown(gg::Key::P) ? "v" : "-") + (s.keyHeld(gg::Key::P) ? "h" : "-") +
           (s.keyWentUp(gg::Key::P) ? "^" : "-");
    for (const std::string& c : s.uiClicks()) out += " click=" + c;
    return out;
}

std::vector<std::string> play(gg::InputSource& source, int frames) {
    gg::InputState s;
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
        source.sample(f, s);
        out.push_back(seen(s));
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// Every frame a source gives, replayed from its recording, shows the game the same input, including
// a button or key that goes up and down again within one frame (a finger lifted and put down at once
// on the other side of the screen) and the other way round (a tap).
TEST(InputRecorder, AReplayShowsEachFrameAsTheRecordedSourceGaveIt) {
    const Case cases[] = {
        {"lifted and touched again in one frame",
         {[](auto& s) {
              s.movePointer({100, 700}), s.pressButton(0);
          },
          [](auto& s) {
              s.movePointer({300, 700});
          },
          [](auto& s) {
              s.releaseButton(0), s.movePointer({40, 700}), s.pressButton(0);
          },
          [](auto& s) {
              s.movePointer({60, 700});
          },
          [](auto& s) { s.releaseButton(0); }}},
        {"a tap within one frame",
         {[](auto& s) {
              s.movePointer({5, 5}), s.pressButton(0), s.releaseButton(0);
          },
          [](auto&) {}}},
        {"a key let go and pressed again in one frame",
         {[](auto& s) { s.pressKey(gg::Key::P); },
          [](auto& s) { s.releaseKey(gg::Key::P), s.pressKey(gg::Key::P); }, [](auto&) {},
          [](auto& s) { s.releaseKey(gg::Key::P); }}},
        {"a key tapped within one frame",
         {[](auto& s) { s.pressKey(gg::Key::P), s.releaseKey(gg::Key::P); }}},
        {"a click and a press together", {[](auto& s) {
             s.clickUi("[UI]/Panel/Ok"), s.movePointer({540, 700}), s.pressButton(0);
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gg::test::TempFolder dir;
        const int frames = static_cast<int>(c.frames.size()) + 1;
        std::vector<std::string> live;
        {
            gg::InputRecorder rec(std::make_unique<FrameSource>(c.frames), (dir / "rec.txt").string());
            live = play(rec, frames);
        }
        gg::ScriptedInput replay = gg::ScriptedInput::load((dir / "rec.txt").string());
        EXPECT_EQ(play(replay, frames), live);
    }
}

}  // namespace
