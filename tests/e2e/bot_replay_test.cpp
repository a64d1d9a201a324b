// Every run replays from its recording: the bot plays each shipped level on the command line with
// `--record`, and `--input` of that recording, on the same start data, prints the same log and leaves
// the same preferences, byte for byte, ending where the recording ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/levels/level_order.h"
#include "platform/store/pref_store.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kClock = "2026-03-01 10:00:00";
// Frames for the longest shipped level, its end panel and the start of the next level.
constexpr int kFrames = 5000;

std::vector<std::string> shippedOrder() {
    const std::string file = std::string(GG_SOURCE_DIR) + "/assets/Xml/LevelOrder1.xml";
    std::ifstream in(file);
    return gg::ParseLevelOrder(std::string(std::istreambuf_iterator<char>(in), {}), file);
}

struct CommandRun {
    int status = -1;
    std::string out;
};

CommandRun gallop(const std::string& args) {
    // A replay that did not end where its recording ends would run on: the time limit makes it fail.
    const std::string cmd = "timeout 120 " + std::string(GG_BINARY_DIR) +
                            "/gallop --headless --dump-prefs --clock \"" + kClock + "\" --resources " +
                            GG_SOURCE_DIR + "/assets " + args + " 2>&1";
    CommandRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(p));
    return r;
}

// The log without the bot's own lines, which only the recorded run has.
std::string gameLines(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string l; std::getline(in, l);)
        if (l.rfind("autoplay: ", 0) != 0) kept += l + "\n";
    return kept;
}

std::string lastLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string last;
    for (std::string l; std::getline(in, l);) last = l;
    return last;
}

class BotReplay : public ::testing::TestWithParam<int> {};

TEST_P(BotReplay, TheRecordedBotRunReplaysToTheSameLogAndPrefs) {
    const int number = GetParam();
    if (!std::filesystem::exists(std::string(GG_BINARY_DIR) + "/gallop")) GTEST_SKIP() << "no gallop";
    gg::test::TempFolder dir;
    for (const char* data : {"live", "replay"}) gg::PrefStore(dir / data).setInt("LevelNumber", number);
    const std::string rec = (dir / "rec.txt").string();

    const CommandRun live = gallop("--autoplay win --frames " + std::to_string(kFrames) + " --record " + rec +
                                   " --data-dir " + (dir / "live").string());
    ASSERT_EQ(live.status, 0) << live.out;
    // The bot won the level and went on (a short level leaves time for the next one too).
    const size_t at = live.out.find("\"LevelNumber\":");
    ASSERT_NE(at, std::string::npos) << live.out;
    EXPECT_GT(std::stoi(live.out.substr(at + 14)), number) << live.out;
    EXPECT_EQ(lastLine(rec), std::to_string(kFrames) + " quit");

    const CommandRun replay = gallop("--input " + rec + " --data-dir " + (dir / "replay").string());
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_EQ(replay.out, gameLines(live.out));
}

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return std::to_string(info.param) + "_" + shippedOrder().at(info.param - 1);
}

std::vector<int> levelNumbers() {
    std::vector<int> n(shippedOrder().size());
    for (size_t i = 0; i < n.size(); ++i) n[i] = static_cast<int>(i) + 1;
    return n;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BotReplay, ::testing::ValuesIn(levelNumbers()), levelName);

}  // namespace
