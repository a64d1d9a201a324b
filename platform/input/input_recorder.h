// Records the input of a run, frame by frame, in the input script format, so that `--input` replays
// it. It wraps the run's real input source and writes what that source produced each frame; a frame
// whose real step differs from the fixed step also gets a "step" line, so a windowed run (variable
// steps) replays exactly. Lines go to the file as they happen, so a crash keeps what came before; the
// frame where the run stopped gets a "quit", so a replay ends there too. A line that cannot be written
// (full disk) throws, naming the file, with the file cut back to its last whole line.
#pragma once
#include <bitset>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/input_state.h"

namespace gg {

class InputRecorder : public InputSource {
public:
    // `inner` may be none (a headless run without a script); `header` is written as comment lines.
    InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                  const std::string& header = {});
    // The header is asked for when the first frame is recorded, so it can tell what the run really
    // started with (a window's size is known only once it is open).
    InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                  std::function<std::string()> header);
    void sample(int64_t frame, InputState& state) override;
    // The real step the frame ran with; written when it is not the run's fixed step.
    void recordStep(int64_t frame, double step, double fixedStep);
    // The run stopped before `frame`: a "quit" there, so that a replay ends where the run ended.
    void finish(int64_t frame);

private:
    void line(int64_t frame, const std::string& text);
    void writeHeader();
    void write(const std::string& text, const std::string& what);
    std::unique_ptr<InputSource> inner_;
    std::ofstream out_;
    std::string file_;
    std::function<std::string()> header_;  // until written
    bool ended_ = false;                   // the quit is written
    uintmax_t whole_ = 0;                  // bytes of whole lines written
    vec3 lastPointer_{0.0f};
    bool buttonWasDown_ = false;
    std::bitset<static_cast<size_t>(Key::Count)> keysWereDown_;
};

}  // namespace gg
