// Opening links (a store page, a "mailto:" link): the link is handed to the device and the call
// returns at once; whether some program opens it is not reported back, beyond a log line.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(std::string_view url) = 0;
};

// Starts the desktop's opener program with the link as its one argument (posix_spawnp, no shell).
// Each child is reaped by a waiting thread, so none is left as a zombie and open() never blocks.
class DesktopLinkOpener : public LinkOpener {
public:
    // The program is looked up on PATH unless it contains a "/".
    explicit DesktopLinkOpener(std::string program = "xdg-open");
    ~DesktopLinkOpener() override;
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

    void open(std::string_view url) override;

    const std::string& program() const { return program_; }
    // Openers started and not yet reaped.
    int running() const;
    // Blocks until every started opener has exited or the timeout passes; true when none is left.
    // For tools and tests. Also logs how finished openers ended.
    bool waitIdle(std::chrono::milliseconds timeout);

private:
    struct State;
    void logFinished();

    std::string program_;
    std::shared_ptr<State> state_;
};

// Whether a page may hand the link to window.open: http(s) and mailto links only, with no blank or
// control character. Any other scheme ("javascript:", "data:", "file:") would run or show something
// in the page's own origin rather than open a link.
bool isOpenableInPage(std::string_view url);

// Keeps every link it is given, in order; for tests.
class RecordingLinkOpener : public LinkOpener {
public:
    void open(std::string_view url) override { links_.emplace_back(url); }
    const std::vector<std::string>& links() const { return links_; }
    void clear() { links_.clear(); }

private:
    std::vector<std::string> links_;
};

}  // namespace gg
