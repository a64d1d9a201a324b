#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/input/scripted_input.h"
#include "platform/runtime/engine.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kProbeRoot = std::string(GG_SOURCE_DIR) + "/tests/fixtures/probe";

struct ProbeRun {
    std::vector<std::string> log;
    std::string prefs;
};

// One headless run of the input probe; `steps` gives each frame's real step (a windowed run's clock).
ProbeRun runProbe(const std::string& dataDir, const std::string& inputFile, const std::string& recordFile,
                  const std::vector<double>& steps) {
    gg::EngineOptions opt;
    opt.headless = true;
    opt.scene = "InputProbe";
    opt.resourceRoots = {kProbeRoot};
    opt.dataDir = dataDir;
    opt.inputFile = inputFile;
    opt.recordFile = recordFile;
    opt.clock = "2026-03-01 10:00:00";
    gg::LogCapture log;
    gg::Engine engine(opt);
    if (!inputFile.empty())
        engine.setInput(std::make_unique<gg::ScriptedInput>(gg::ScriptedInput::load(inputFile)));
    engine.start();
    for (double s : steps)
        if (!engine.stepFrame(s)) break;
    return {log.texts(), engine.prefs().dumpJson()};
}

TEST(Replay, ARecordedRunWithVariableStepsReplaysToTheSameLogAndPrefs) {
    gg::test::TempFolder dir;
    const auto script = dir.write("in.txt",
                                  "1 down 100 200\n3 move 120 200\n4 up 130 210\n6 key P down\n7 key P up\n"
                                  "9 down 5 5\n9 up 5 5\n");
    // Uneven steps, as a window's clock gives them.
    std::vector<double> steps;
    for (int i = 0; i < 12; ++i) steps.push_back(1.0 / 60 + (i % 3) * 0.0037);
    const ProbeRun original =
        runProbe((dir / "a").string(), script.string(), (dir / "rec.txt").string(), steps);
    // The replay runs with the default step: the recorded steps must take over.
    const ProbeRun replay =
        runProbe((dir / "b").string(), (dir / "rec.txt").string(), "", std::vector<double>(12, 1.0 / 60));
    ASSERT_GE(original.log.size(), 6u);
    EXPECT_EQ(replay.log, original.log);
    EXPECT_EQ(replay.prefs, original.prefs);
}

}  // namespace

// A window's run records the window's real size (set on the device before the first frame, as the
// window loop does), not the screen option's, and the frame it stopped at, where its replay stops.
TEST(Replay, ARecordingNamesTheRealScreenAndEndsWhereTheRunEnded) {
    gg::test::TempFolder dir;
    const std::string rec = (dir / "rec.txt").string();
    {
        gg::EngineOptions opt;
        opt.headless = true;
        opt.scene = "InputProbe";
        opt.resourceRoots = {kProbeRoot};
        opt.dataDir = (dir / "a").string();
        opt.recordFile = rec;
        gg::Engine engine(opt);
        engine.world().device().screenWidth = 540;
        engine.world().device().screenHeight = 960;
        engine.start();
        for (int f = 0; f < 7; ++f) engine.stepFrame(1.0 / 60);
        engine.endRecording();
    }
    std::ifstream in(rec);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("--screen 540x960"), std::string::npos) << lines.front();
    // A run on the system clock names the time it started at, so its replay starts on the same day.
    EXPECT_NE(lines.front().find(" --clock \""), std::string::npos) << lines.front();
    EXPECT_EQ(lines.back(), "7 quit");

    gg::EngineOptions opt;
    opt.headless = true;
    opt.scene = "InputProbe";
    opt.resourceRoots = {kProbeRoot};
    opt.dataDir = (dir / "b").string();
    opt.inputFile = rec;
    opt.frames = 100;
    gg::Engine replay(opt);
    replay.useGivenOrScriptedInput(nullptr);
    EXPECT_EQ(replay.runHeadless(), 0);
    EXPECT_EQ(replay.framesRun(), 7);
}
