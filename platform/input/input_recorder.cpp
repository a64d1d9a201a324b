#include "platform/input/input_recorder.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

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
// The changes that take a button (or key) from how it was at the last frame's end to how it is now,
// in order, given the frame's edges: both edges in one frame are a tap ("down", "up") when it started
// up, a finger lifted and put down again ("up", "down") when it started down, and a third change when
// it ends the other way.
std::vector<std::string> edgeOrder(bool wentDown, bool wentUp, bool wasDown, bool isDown) {
    if (wentDown && wentUp) {
        std::vector<std::string> out =
            wasDown ? std::vector<std::string>{"up", "down"} : std::vector<std::string>{"down", "up"};
        if (isDown != wasDown) out.push_back(out.front());
        return out;
    }
    if (wentDown) return {"down"};
    if (wentUp) return {"up"};
    return {};
}
}  // namespace

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                             const std::string& header)
    : InputRecorder(std::move(inner), file, [header] { return header; }) {}

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner, const std::string& file,
                             std::function<std::string()> header)
    : inner_(std::move(inner)),
      out_(file, std::ios::binary | std::ios::trunc),
      file_(file),
      header_(std::move(header)) {
    if (!out_) throw std::runtime_error(file + ": cannot write the input recording");
}

void InputRecorder::writeHeader() {
    if (!header_) return;
    std::istringstream lines(header_());
    header_ = nullptr;
    std::string text;
    for (std::string l; std::getline(lines, l);) text += "# " + l + '\n';
    write(text, "its header");
}

void InputRecorder::finish(int64_t frame) {
    writeHeader();
    if (!ended_) line(frame, "quit");
    ended_ = true;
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
    writeHeader();
    if (inner_)
        inner_->sample(frame, s);
    else
        s.beginFrame();
    const vec3 p = s.pointerPosition();
    for (const std::string& verb :
         edgeOrder(s.buttonWentDown(0), s.buttonWentUp(0), buttonWasDown_, s.buttonIsDown(0)))
        line(frame, verb + " " + point(p));
    buttonWasDown_ = s.buttonIsDown(0);
    if (!s.buttonWentDown(0) && !s.buttonWentUp(0) && p != lastPointer_) line(frame, "move " + point(p));
    if (s.buttonWentDown(2)) line(frame, "middle " + point(p));
    lastPointer_ = p;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        for (const std::string& verb :
             edgeOrder(s.keyWentDown(key), s.keyWentUp(key), keysWereDown_.test(k), s.keyIsDown(key)))
            line(frame, "key " + keyName(key) + " " + verb);
        keysWereDown_.set(k, s.keyIsDown(key));
    }
    for (auto& c : s.uiClicks()) line(frame, "click " + c);
    for (auto& c : s.overlayPresses()) line(frame, "gui " + c);
    if (s.frameStep()) line(frame, "step " + number(*s.frameStep()));
    if (s.quitRequested() && !ended_) {
        line(frame, "quit");
        ended_ = true;
    }
}

void InputRecorder::recordStep(int64_t frame, double step, double fixedStep) {
    writeHeader();
    if (step != fixedStep) line(frame, "step " + number(step));
}

}  // namespace gg
