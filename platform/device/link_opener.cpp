/*
 * Starts one opener program per link and leaves a detached thread to wait for each child. The
 * threads do not log: they put a note about a bad ending into the shared State, and the next
 * open(), waitIdle() or the destructor writes it out. State is held by shared_ptr so that a thread
 * can finish after the opener is gone. The check for links that a page may open is a separate
 * function that uses none of this.
 */
#include "platform/device/link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/log.h"

extern char** environ;

namespace gg {

// Shared with the waiting threads, which may outlive the opener.
struct DesktopLinkOpener::State {
    std::mutex mutex;
    std::condition_variable changed;
    // Children that still have a waiting thread; guarded by mutex, as is notes.
    int running = 0;
    // Lines about finished children; the log is written from the main thread only.
    std::vector<std::string> notes;
};

namespace {
std::string describeExit(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

// Spawn settings for the child: stdin from /dev/null, default SIGPIPE, nothing blocked.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec, so SIGPIPE is set back to its default
        // explicitly for the child.
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        // The mask and the default set take effect only when these flags are given.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};
}  // namespace

DesktopLinkOpener::DesktopLinkOpener(std::string program)
    : program_(std::move(program)), state_(std::make_shared<State>()) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    // Writes the notes present now but does not wait for children still running.
    logFinished();
}

bool isOpenableInPage(std::string_view url) {
    // The cast to unsigned matters: where char is signed, a UTF-8 byte above 0x7f would be
    // negative and be taken for a control character.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://") || startsWith("mailto:");
}

void DesktopLinkOpener::open(std::string_view url) {
    logFinished();
    // The link is one argument: a leading "-" would read as an option and a NUL would cut it short.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) {
        Log::info("link not opened, it is not a usable link: \"" + std::string(url) + "\"");
        return;
    }
    std::string link(url);
    // argv needs writable strings, so the program name and the link are passed as local copies.
    std::string name = program_;
    char* argv[] = {name.data(), link.data(), nullptr};
    SpawnSetup setup;
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program_.c_str(), &setup.actions, &setup.attr, argv, environ);
    // posix_spawnp returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        Log::info("link not opened, could not start " + program_ + " for " + link + ": " + std::strerror(rc));
        return;
    }
    {
        std::lock_guard lock(state_->mutex);
        // Counted before the thread starts; otherwise a quick child could be subtracted first and
        // waitIdle() would see a wrong count.
        ++state_->running;
    }
    // Captures copies and the shared State but not this, because the opener may be destroyed
    // before the child exits.
    auto reap = [state = state_, pid, program = program_, link] {
        int status = 0;
        pid_t got;
        do {
            got = waitpid(pid, &status, 0);
        } while (got < 0 && errno == EINTR);
        std::lock_guard lock(state->mutex);
        // The count and the note change under one lock, so a waitIdle() that wakes at zero also
        // finds the last note.
        --state->running;
        if (got == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            state->notes.push_back("link opener " + program + " " + describeExit(status) + " for " + link);
        state->changed.notify_all();
    };
    try {
        std::thread(std::move(reap)).detach();
    } catch (const std::system_error& e) {
        // Without a thread the child cannot be waited for; say so rather than fail the caller.
        {
            std::lock_guard lock(state_->mutex);
            // No thread will subtract this child, so the count is taken back here; otherwise
            // waitIdle() could never see zero.
            --state_->running;
        }
        Log::info("link opener " + program_ + " for " + link + " is not waited for: " + e.what());
    }
}

int DesktopLinkOpener::running() const {
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

bool DesktopLinkOpener::waitIdle(std::chrono::milliseconds timeout) {
    bool idle;
    {
        std::unique_lock lock(state_->mutex);
        idle = state_->changed.wait_for(lock, timeout, [this] { return state_->running == 0; });
    }
    // Called after the lock's scope has ended, since logFinished() locks the same mutex and would
    // deadlock inside it.
    logFinished();
    return idle;
}

void DesktopLinkOpener::logFinished() {
    std::vector<std::string> notes;
    {
        std::lock_guard lock(state_->mutex);
        // The swap keeps the lock short: logging happens outside it, and each note is written only
        // once.
        notes.swap(state_->notes);
    }
    for (auto& n : notes) Log::info(n);
}

}  // namespace gg
