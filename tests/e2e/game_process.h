// Runs the game binary (build/gallop) headless as a child process on a data folder a test prepared:
// with its output captured, with an input script, and with a hook that runs in the child before the
// game starts (a file-size limit, fewer privileges).
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/pref_store.h"

namespace gg::testing {

inline std::string gallopBinary() {
    return std::string(GG_BINARY_DIR) + "/gallop";
}

struct GameRun {
    int status = 0;  // as waitpid gives it
    std::string out;
    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Arguments for a headless run on `data`, with the store dumped at exit and the script `input` (if any).
inline std::vector<std::string> headlessArgs(const std::filesystem::path& data, const std::string& clock,
                                             const std::filesystem::path& input = {}) {
    std::vector<std::string> args = {"--headless",  "--dump-prefs", "--data-dir",
                                     data.string(), "--clock",      clock};
    if (!input.empty()) args.insert(args.end(), {"--input", input.string()});
    return args;
}

// Starts the game; its standard output and error go to `outFd` (or nowhere when -1).
inline pid_t startGame(const std::vector<std::string>& args, int outFd,
                       const std::function<void()>& beforeStart = {}) {
    const std::string binary = gallopBinary();
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int out = outFd >= 0 ? outFd : ::open("/dev/null", O_WRONLY);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (beforeStart) beforeStart();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
}

inline GameRun runGame(const std::vector<std::string>& args, const std::function<void()>& beforeStart = {}) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = startGame(args, fds[1], beforeStart);
    ::close(fds[1]);
    GameRun run;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

inline std::filesystem::path writeScript(const std::filesystem::path& folder, const std::string& text) {
    const std::filesystem::path file = folder / "input.txt";
    std::ofstream(file) << text;
    return file;
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of `out` that start with `prefix` ("error: ", "warning: ").
inline std::vector<std::string> linesStartingWith(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        if (out.compare(at, prefix.size(), prefix) == 0) lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace gg::testing
