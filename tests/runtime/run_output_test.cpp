// The options that set a run's clock and the files it writes: a bad --dt, --screenshot or --record is
// one clear error and a non-zero exit, a write that fails half way leaves nothing half-written, and a
// full disk under a recording stops the run with an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode;
    std::string out;
};

// Runs the game through the shell with stdout and stderr together; `maxFileBytes` > 0 limits the size
// of any file it writes, as a full disk does (the size signal is ignored, so writes fail instead).
RunResult runGame(const std::string& args, long maxFileBytes = 0) {
    const std::string cmd = "timeout 60 " + std::string(GG_BINARY_DIR) + "/gallop " + args + " 2>&1";
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        if (maxFileBytes > 0) {
            const rlimit limit{static_cast<rlim_t>(maxFileBytes), static_cast<rlim_t>(maxFileBytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_IGN);
        }
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    std::array<char, 4096> buf;
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;)
        out.append(buf.data(), static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}

// Room for the preference store's files, not for a whole screenshot or a long recording.
constexpr long kFileLimit = 40000;

const std::string kProbe =
    "--headless --scene Probe --resources " + std::string(GG_SOURCE_DIR) + "/tests/fixtures/probe";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RunOptions, AStepThatIsNoFrameTimeIsRefusedAtOnce) {
    gg::test::TempFolder data;
    for (const char* dt : {"nan", "inf", "1e10", "1e300", "2", "0", "-0.5"}) {
        SCOPED_TRACE(dt);
        const auto r = runGame(kProbe + " --frames 3 --data-dir " + data.path().string() + " --dt " + dt);
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find("error: --dt: "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("probe ready"), std::string::npos) << "the run started: " << r.out;
    }
    const auto sound = runGame(kProbe + " --frames 3 --data-dir " + data.path().string() + " --dt 1");
    EXPECT_EQ(sound.exitCode, 0) << sound.out;
}

TEST(RunOptions, ScreenshotsThatCannotBeWrittenAsAskedAreRefusedBeforeTheRun) {
    gg::test::TempFolder data, out;
    const std::string dir = out.path().string();
    struct Case {
        std::string shot, message;
    } cases[] = {
        {"1:" + dir + "/missing/shot.png", "the folder '" + dir + "/missing' of"},
        {"5:" + dir + "/late.png",
         "frame 5 of '5:" + dir + "/late.png' is never drawn: the run stops after 5 frames"},
        {"1:" + dir + "/shot.jpg", "must end in .png"},
        {"1:" + dir, "must end in .png"},
        {"1:" + data.path().string() + "/prefs.db", "must end in .png"},
        {"1:" + dir + "/folder.png", "is a folder, not a file"},
    };
    fs::create_directory(out / "folder.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const auto r =
            runGame(kProbe + " --frames 5 --data-dir " + data.path().string() + " --screenshot " + c.shot);
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find("error: --screenshot: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1)
        << "only folder.png";
}

TEST(RunOptions, RecordingOntoAFileTheGameKeepsIsRefused) {
    gg::test::TempFolder data;
    std::ofstream(data / "prefs.db") << "the player's store";
    for (const char* name : {"prefs.db", "prefs.db-wal", "Prefs.DB-shm", "settings.xml"}) {
        SCOPED_TRACE(name);
        const auto r = runGame(kProbe + " --frames 3 --data-dir " + data.path().string() + " --record " +
                               (data / name).string());
        EXPECT_EQ(r.exitCode, 2) << r.out;
        EXPECT_NE(r.out.find("is a file the game keeps in its data folder"), std::string::npos) << r.out;
    }
    EXPECT_EQ(readAll(data / "prefs.db"), "the player's store");
}

// Two launches with the same seed, each pressing P: two screenshots side by side in the data folder's
// captures, neither replacing the other.
TEST(RunOptions, ScreenshotsOfTwoLaunchesWithOneSeedKeepBothFiles) {
    gg::test::TempFolder data;
    const fs::path script = data / "p.txt";
    std::ofstream(script) << "3 key P down\n4 key P up\n";
    for (int launch = 0; launch < 2; ++launch) {
        const auto r = runGame("--headless --frames 6 --seed 1 --data-dir " + data.path().string() +
                               " --input " + script.string());
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    std::vector<std::string> shots;
    for (const auto& e : fs::recursive_directory_iterator(data / "Captures"))
        if (e.is_regular_file()) shots.push_back(e.path().filename().string());
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0], shots[1]);
}

// A screenshot whose write fails (the disk fills under it) is an error, and neither the file nor its
// half-written temporary stays behind.
TEST(RunOptions, AScreenshotThatCannotBeWrittenWholeFailsTheRunAndLeavesNothing) {
    gg::test::TempFolder data, out;
    // The screen's PNG is about 80 KB; the store's files stay well below the limit.
    const auto r = runGame(kProbe + " --render --frames 3 --data-dir " + data.path().string() +
                               " --screenshot 1:" + (out / "shot.png").string(),
                           kFileLimit);
    if (r.out.find("no offscreen OpenGL context") != std::string::npos) GTEST_SKIP() << r.out;
    EXPECT_NE(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("error: Screen capture: '" + (out / "shot.png").string() + "'"), std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_empty(out.path())) << fs::directory_iterator(out.path())->path();
}

// The recording of a run on a disk that fills: an error and a non-zero exit, and what was written
// ends with a whole line, so it replays as far as it goes.
TEST(RunOptions, ARecordingThatCannotBeWrittenWholeFailsTheRun) {
    gg::test::TempFolder data;
    const fs::path script = data / "input.txt", full = data / "full.txt", cut = data / "cut.txt";
    {
        std::ofstream s(script);
        for (int f = 1; f < 20000; f += 2)
            s << f << " down 10 " << f << "\n" << f + 1 << " up 10 " << f << "\n";
    }
    // One clock for both runs: a recording names its start time, and the two runs may start in
    // different seconds.
    const std::string run = kProbe + " --clock '2027-01-02 10:00:00' --frames 20000 --data-dir " +
                            data.path().string() + " --input " + script.string();
    ASSERT_EQ(runGame(run + " --record " + full.string()).exitCode, 0);
    const std::string whole = readAll(full);
    ASSERT_GT(whole.size(), 2u * kFileLimit);
    const auto r = runGame(run + " --record " + cut.string(), kFileLimit);
    EXPECT_NE(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("error: " + cut.string() + ": the input recording could not be written at frame "),
              std::string::npos)
        << r.out;
    const std::string kept = readAll(cut);
    EXPECT_GT(kept.size(), kFileLimit / 2);
    EXPECT_EQ(kept.back(), '\n');
    EXPECT_EQ(whole.compare(0, kept.size(), kept), 0) << "a prefix of the full recording";
}

}  // namespace
