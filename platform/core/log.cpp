/*
 * Each line is handed synchronously to the registered sinks, in the order they were added. The
 * sinks share one process-wide list and are told apart by increasing ids. LogCapture is itself a
 * sink, registered for exactly as long as the object lives.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <utility>

namespace gg {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> all;
    return all;
}
int nextSinkId = 1;
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // Copy so that a sink may add or remove sinks while being called.
    auto current = sinks();
    // A sink removed during this loop still receives the current line; one added starts with the
    // next.
    for (auto& s : current) s.sink(line);
}

int Log::addSink(Sink sink) {
    int id = nextSinkId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& all = sinks();
    all.erase(std::remove_if(all.begin(), all.end(), [id](const SinkEntry& e) { return e.id == id; }),
              all.end());
}

// The sink holds this, so the destructor must remove it before lines_ goes away.
LogCapture::LogCapture() : id_(Log::addSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole lines: "disk" does not count "disk full".
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace gg
