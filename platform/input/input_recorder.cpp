#include "platform/input/input_recorder.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace gg {

namespace {
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
std::string point(const vec3& p) {
    return number(p.x) + " " + number(p.y);
}
}  // namespace

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                             const std::string& header)
    : inner_(std::move(inner)), out_(file, std::ios::binary | std::ios::trunc), file_(file) {
    if (!out_) throw std::runtime_error(file + ": cannot write the input recording");
    std::istringstream lines(header);
    std::string text;
    for (std::string l; std::getline(lines, l);) text += "# " + l + '\n';
    write(text, "its header");
}

void InputRecorder::line(int64_t frame, const std::string& text) {
    write(std::to_string(frame) + ' ' + text + '\n', "frame " + std::to_string(frame));
}

void InputRecorder::write(const std::string& text, const std::string& what) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
    if (out_) {
        whole_ += text.size();
        return;
    }
    // A full disk or a size limit: cut the file back to its last whole line, so it still replays as
    // far as it goes, and stop the run rather than record on into nothing.
    out_.close();
    std::error_code ec;
    std::filesystem::resize_file(file_, whole_, ec);
    throw std::runtime_error(file_ + ": the input recording could not be written at " + what +
                             " (disk full or file too large); it holds the run up to there only");
}

void InputRecorder::sample(int64_t frame, InputState& s) {
    if (inner_)
        inner_->sample(frame, s);
    else
        s.beginFrame();
    const vec3 p = s.pointerPosition();
    const bool down = s.buttonWentDown(0), up = s.buttonWentUp(0);
    if (down) line(frame, "down " + point(p));
    if (!down && !up && p != lastPointer_) line(frame, "move " + point(p));
    if (up) line(frame, "up " + point(p));
    if (s.buttonWentDown(2)) line(frame, "middle " + point(p));
    lastPointer_ = p;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (s.keyWentDown(key)) line(frame, "key " + keyName(key) + " down");
        if (s.keyWentUp(key)) line(frame, "key " + keyName(key) + " up");
    }
    for (auto& c : s.uiClicks()) line(frame, "click " + c);
    for (auto& c : s.overlayPresses()) line(frame, "gui " + c);
    if (s.frameStep()) line(frame, "step " + number(*s.frameStep()));
    if (s.quitRequested()) line(frame, "quit");
}

void InputRecorder::recordStep(int64_t frame, double step, double fixedStep) {
    if (step != fixedStep) line(frame, "step " + number(step));
}

}  // namespace gg
