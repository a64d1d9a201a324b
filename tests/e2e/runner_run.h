// One headless run of the Main scene for the e2e tests: a fresh data folder, the level number set
// before the start, scripted input, and what the run showed frame by frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "tests/levels/game_fixture.h"

namespace gg::testing {

// The log lines of the runner's pickups, stages and finish, in order.
std::vector<std::string> RunnerLines(const LogCapture& log);

// Shipped runner levels in the order of "Xml/LevelOrder1": each with its level number (1-based).
struct OrderedLevel {
    std::string templateName;
    int levelNumber = 0;
    std::string nextTemplate;
};
std::vector<OrderedLevel> ShippedRunnerLevels();

class MainRun {
public:
    // Starts the Main scene at `levelNumber`, with the script as input (none: no input).
    MainRun(int levelNumber, const std::string& script = {}, const std::string& scriptName = "script");
    // Starts the Main scene at `levelNumber` with `input` (the autoplay bot, say) as its input.
    MainRun(int levelNumber, std::unique_ptr<InputSource> input);
    Engine& engine() { return game_.engine(); }
    World& world() { return game_.world(); }
    void frame() { game_.step(); }
    // The game closes as a player's would; the data folder stays for as long as this run.
    void quit() { game_.shutDown(); }
    int64_t framesRun() { return game_.engine().framesRun(); }

private:
    test::GameHarness game_;
};

}  // namespace gg::testing
