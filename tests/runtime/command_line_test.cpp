/*
 * Runs the built game as a child process through the shell and checks what its command line gives
 * back: the exit code and the printed text. Each test passes a fresh temporary folder as
 * --data-dir, so runs share no stored state, and hands one argument string to runGame, which
 * returns both results.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

struct RunResult {
    int exitCode;
    std::string out;
};

RunResult runGame(const std::string& args) {
    // With stderr sent into stdout, error lines land in the same string as the log, so an exact
    // comparison also catches stray output on either.
    const std::string cmd = std::string(GG_BINARY_DIR) + "/gallop " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = pclose(p);
    return {WEXITSTATUS(status), out};
}

const std::string kProbeRoot = std::string(GG_SOURCE_DIR) + "/tests/fixtures/probe";

TEST(CommandLine, HeadlessRunOfASceneFromAnExtraRootPrintsItsLogAndPrefs) {
    gg::test::TempFolder data;
    auto r = runGame("--headless --scene Probe --frames 10 --dump-prefs --resources " + kProbeRoot +
                     " --data-dir " + data.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "探针 probe ready\nframe 5\nframe 10\nprefs: {\"ProbeRuns\":7}\n");
}

TEST(CommandLine, MalformedInputScriptStopsBeforeTheFirstFrameNamingTheLine) {
    gg::test::TempFolder data;
    const std::string script = data.path().string() + "/input.txt";
    // The bad event stands on the second line, which is where the :2: in the expected message
    // comes from.
    std::ofstream(script) << "0 down 10 10\n5 wiggle\n";
    auto r = runGame("--headless --scene Probe --frames 10 --resources " + kProbeRoot + " --data-dir " +
                     data.path().string() + " --input " + script);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "error: " + script + ":2: unknown event 'wiggle'\n");
}

TEST(CommandLine, MissingSceneIsAnErrorLine) {
    gg::test::TempFolder data;
    auto r = runGame("--headless --scene NoSuchScene --frames 1 --data-dir " + data.path().string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("error: no scene 'Scenes/NoSuchScene'"), std::string::npos) << r.out;
}

}  // namespace
