// Records the input of a run, frame by frame, in the input script format, so that `--input` replays
// it. It wraps the run's real input source and writes what that source produced each frame; a frame
// whose real step differs from the fixed step also gets a "step" line, so a windowed run (variable
// steps) replays exactly. Lines go to the file as they happen, so a crash keeps what came before. A
// line that cannot be written (full disk) throws, naming the file, with the file cut back to its last
// whole line.
#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "platform/input/input_state.h"

namespace gg {

class InputRecorder : public InputSource {
public:
    // `inner` may be none (a headless run without a script); `header` is written as comment lines.
    InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                  const std::string& header = {});
    void sample(int64_t frame, InputState& state) override;
    // The real step the frame ran with; written when it is not the run's fixed step.
    void recordStep(int64_t frame, double step, double fixedStep);

private:
    void line(int64_t frame, const std::string& text);
    void write(const std::string& text, const std::string& what);
    std::unique_ptr<InputSource> inner_;
    std::ofstream out_;
    std::string file_;
    uintmax_t whole_ = 0;  // bytes of whole lines written
    vec3 lastPointer_{0.0f};
};

}  // namespace gg
