/*
 * Boots a headless game on the real assets for one e2e test and reduces its log and the shipped
 * level list to what the tests compare. Both constructors end in the one taking an input source,
 * which clears the game's statics, stores the level number and only then starts the engine.
 */
#include "tests/e2e/runner_run.h"

#include <fstream>
#include <iterator>

#include "game/levels/level_order.h"
#include "platform/input/scripted_input.h"

namespace gg::testing {

std::vector<std::string> RunnerLines(const LogCapture& log) {
    static const char* prefixes[] = {"吃到水果", "吃到毒蘑菇", "踩到泥巴", "变干净",  "长角",
                                     "长翅膀",   "变身为",     "第四阶段", "到达终点"};
    std::vector<std::string> out;
    // A prefix counts only at the start of a line, so "变身为第四阶段…" matches through "变身为"; the break
    // keeps a line from being added twice.
    for (const std::string& line : log.texts())
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) {
                out.push_back(line);
                break;
            }
    return out;
}

std::vector<OrderedLevel> ShippedRunnerLevels() {
    const std::string root = std::string(GG_SOURCE_DIR) + "/assets/";
    std::ifstream file(root + "Xml/LevelOrder1.xml");
    if (!file) throw std::runtime_error("no Xml/LevelOrder1.xml");
    const std::vector<std::string> order =
        ParseLevelOrder(std::string(std::istreambuf_iterator<char>(file), {}), "Xml/LevelOrder1.xml");
    std::vector<OrderedLevel> out;
    for (size_t i = 0; i < order.size(); ++i) {
        std::ifstream in(root + "LevelPrefabs/" + order[i] + ".json");
        const std::string text(std::istreambuf_iterator<char>(in), {});
        if (text.find("\"UR_PlayeController\"") == std::string::npos) continue;  // a dress-up level
        // Skipped levels still use up a number, so the numbers can have gaps. The modulo wraps the
        // end: in an order of 3, i = 2 gives level 3 with order[0] next.
        out.push_back({order[i], static_cast<int>(i) + 1, order[(i + 1) % order.size()]});
    }
    return out;
}

MainRun::MainRun(int levelNumber, const std::string& script, const std::string& scriptName)
    : MainRun(levelNumber, script.empty()
                               ? nullptr
                               : std::make_unique<ScriptedInput>(ScriptedInput::parse(script, scriptName))) {}

MainRun::MainRun(int levelNumber, std::unique_ptr<InputSource> input) {
    ResetGameStatics();
    EngineOptions o;
    o.headless = true;
    o.dataDir = data_.path.string();
    o.resourceRoots.push_back(std::string(GG_SOURCE_DIR) + "/assets");
    engine_ = std::make_unique<Engine>(o);
    engine_->prefs().setInt("LevelNumber", levelNumber);
    if (input) engine_->setInput(std::move(input));
    engine_->start();
}

// The engine goes first, so the statics are cleared once nothing of it runs.
MainRun::~MainRun() {
    engine_.reset();
    ResetGameStatics();
}

}  // namespace gg::testing
