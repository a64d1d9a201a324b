/*
 * Plays the recorded level 1 script twice over, once inside the test process and once through the
 * built command-line program, and checks the log, the end panel and the stored level number. A
 * disabled test regenerates that script from the planner, so it has to be run by hand when level 1
 * or the planning changes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/levels/level_manager.h"
#include "game/levels/ui_manager_new.h"
#include "tests/e2e/runner_planning.h"
#include "tests/e2e/runner_run.h"

using namespace gallop;

namespace {

using namespace gg::testing;

const std::string kScript = std::string(GG_SOURCE_DIR) + "/tests/e2e/level1_win.txt";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped script, as `gallop --headless --input tests/e2e/level1_win.txt` plays it on a fresh data
// folder: level 1 from the first tap to a win, the end panel, and the next level.
TEST(RunnerShippedScript, WinsLevelOneAndMovesOnToTheNextLevel) {
    const std::string script = readFile(kScript);
    ASSERT_FALSE(script.empty()) << kScript;
    gg::LogCapture log;
    MainRun run(1, script, kScript);
    bool panel = false;
    // The loop ends when stepFrame returns false or at 20000 frames, so a script that never quits
    // can't hang the test. The panel is remembered from any frame, because it is hidden again once
    // the next level is in place.
    while (run.engine().stepFrame(1.0 / 60) && run.framesRun() < 20000)
        panel = panel || (gallop::UIManagerNew::shared().winPanel &&
                          gallop::UIManagerNew::shared().winPanel->activeSelf());
    EXPECT_TRUE(panel);
    const auto lines = RunnerLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "到达终点");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "变身为第四阶段，当前分数为：12"), lines.end());
    EXPECT_EQ(log.texts(gg::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(run.engine().prefs().getInt("LevelNumber", 0), 2);
    EXPECT_EQ(gallop::LevelManager::Instance()->CurrentLevelTemplateName(), "RunnerLevel2");
}

TEST(RunnerShippedScript, TheCommandLinePrintsThePickupsAsTheRunGoes) {
    const std::string gallop = std::string(GG_BINARY_DIR) + "/gallop";
    if (!std::filesystem::exists(gallop)) GTEST_SKIP() << "no " << gallop;
    gg::test::TempFolder data;
    // Joining stderr to stdout lets the one pipe carry the log, the dumped prefs and any "error: "
    // line looked for below.
    const std::string cmd = gallop + " --headless --dump-prefs --data-dir " + data.path().string() +
                            " --resources " + GG_SOURCE_DIR + "/assets --input " + kScript + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // The output is read to its end before pclose waits for the exit, since a program blocked on a
    // full pipe would never finish.
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << out;
    // The newline in the pattern pins the score to exactly 1; without it "分数为：12" would match as
    // well.
    const size_t first = out.find("吃到水果，分数为：1\n");
    const size_t finish = out.find("到达终点\n");
    ASSERT_NE(first, std::string::npos) << out;
    ASSERT_NE(finish, std::string::npos) << out;
    EXPECT_LT(first, finish);
    EXPECT_NE(out.find("\"LevelNumber\":2"), std::string::npos) << out;
    EXPECT_EQ(out.find("error: "), std::string::npos) << out;
}

// Writes tests/e2e/level1_win.txt from the planner:
//   test_e2e --gtest_also_run_disabled_tests --gtest_filter='*WriteTheShippedScript*'
TEST(RunnerShippedScript, DISABLED_WriteTheShippedScript) {
    RunnerLevelData data;
    {
        // The level is read from a game of its own, which closes with this block; only the copied
        // data goes on to the planner.
        MainRun reader(1);
        data = ReadRunnerLevel(gallop::LevelManager::Instance()->CurrentLevel()->object());
    }
    const RunScript script = ScriptRun(data, PlanRun(data, RunGoal::Win));
    // This overwrites the script in the source tree; the temporary stream flushes and closes at
    // the end of the statement.
    std::ofstream(kScript) << script.text;
}

}  // namespace
