/*
 * Plays the levels of the game's order headless with the autoplay bot, a fresh engine for each
 * run, and reports whether their ends can be reached as planned. ValidateLevels reads the order;
 * validateOne plays a level for a win, learns its kind from that run, then plays the other ends of
 * that kind, with playOnce doing a single run. As the game keeps static state, runs in one process
 * follow each other with resets around them, while the parallel way forks a process per level and
 * gets the reports back as JSON through pipes. PrintLevelReports makes a table and an exit status
 * of them.
 */
#include "game/autoplay/level_validator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/level_structure.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_order.h"
#include "game/levels/ui_manager_new.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"

namespace gg::autoplay {

namespace {

constexpr int kMaxFrames = 20000;  // far beyond the longest shipped level

// A data directory that lives as long as this object, so saved state does not pass from one run to
// the next. Declare it before the engine that uses it: locals are destroyed in reverse order, and
// the directory must go last.
struct TempData {
    std::filesystem::path path;
    TempData() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("gg-validate-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempData() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Statics outlive an engine, so playOnce calls this before a run and again on its way out, also
// before it throws.
void resetGame() {
    LevelManager::ResetStatics();
    UIManagerNew::ResetStatics();
}

std::vector<std::string> levelOrder(const EngineOptions& base) {
    TempData data;
    EngineOptions o = base;
    o.headless = true;
    o.dataDir = data.path.string();
    // This engine is never started; it only serves to reach the assets.
    Engine engine(o);
    // The order the game plays, read as the game's own catalogue reads it.
    return ReadLevelOrder(engine.world().assets(), 1);
}

// One run of the level at `number` for `target`: the bot's view of its first level.
// With `structure`, the level's structure is checked too, as the level comes up.
LevelOutcome playOnce(const EngineOptions& base, int number, const std::string& target,
                      const std::string& templateName, std::vector<std::string>* structure) {
    TempData data;
    resetGame();
    LevelOutcome out;
    // Declared outside the engine's block, so it is still there when the engine is torn down and
    // its errors are read afterwards.
    LogCapture log;
    {
        EngineOptions o = base;
        o.headless = true;
        o.dataDir = data.path.string();
        Engine engine(o);
        // The number counts from 1 (validateOne passes its index plus one) and has to be stored
        // before start().
        engine.prefs().setInt(LevelManager::LevelNumberKey, number);
        auto bot = std::make_unique<AutoplayBot>(ParseAutoplayTarget(target), o.screenWidth);
        // The engine takes ownership of the bot, so this pointer is good only inside the block.
        // That is why the outcome is copied out before the block ends.
        AutoplayBot* b = bot.get();
        engine.setInput(std::move(bot));
        engine.start();
        for (int f = 0; f < kMaxFrames; ++f) {
            engine.stepFrame(1.0 / 60);
            if (b->outcomes().empty()) {
                // The bot gets frames 0 to 11 to see a level; if there is still no outcome, the
                // run is given up and the empty result makes the function throw below.
                if (f > 10) break;
                continue;
            }
            if (structure) {
                if (LevelBehaviour* level = LevelManager::Instance()->CurrentLevel())
                    *structure = CheckLevelStructure(level->object(), "LevelPrefabs/" + templateName);
                // Clearing the pointer limits the check to the first frame with an outcome, before
                // the run has changed much of the level.
                structure = nullptr;
            }
            const LevelOutcome& first = b->outcomes().front();
            // Stops at the first of three: a level without a known runner, an error, or an end
            // reached. Otherwise kMaxFrames, about 333 seconds of game time at 60 frames a second,
            // ends the loop.
            if (first.kind.empty() || !first.error.empty() || first.endFrame >= 0) break;
        }
        out = b->outcomes().empty() ? LevelOutcome{} : b->outcomes().front();
    }
    // An error logged by the game (a template that does not load, a broken reference) fails the run.
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    // The bot's own error goes first; a logged one only fills the gap.
    if (!errors.empty() && out.error.empty()) out.error = errors.front();
    if (out.level.empty()) {
        resetGame();
        throw std::runtime_error("level " + std::to_string(number) + ": no level came up" +
                                 (errors.empty() ? std::string() : " (" + errors.front() + ")"));
    }
    resetGame();
    return out;
}

struct Target {
    const char* name;   // as --autoplay takes it
    const char* end;    // the stair where the run must stop
    const char* shown;  // in the table's ends
};

// "win" must stay first in both lists: validateOne starts with the runner's first entry before it
// knows the kind, then adds the rest from the second on. "lose-mud" stops at the same stair as
// "lose-step6", so only its shown name tells them apart in the table.
const std::vector<Target>& targetsOf(const std::string& kind) {
    static const std::vector<Target> runner = {{"win", "StepEnd", "win"},
                                               {"lose-step2", "Step2", "Step2"},
                                               {"lose-step4", "Step4", "Step4"},
                                               {"lose-step6", "Step6", "Step6"}};
    static const std::vector<Target> dressup = {{"win", "StepEnd", "win"},
                                                {"lose-step2", "Step2", "Step2"},
                                                {"lose-step4", "Step4", "Step4"},
                                                {"lose-step6", "Step6", "Step6"},
                                                {"lose-mud", "Step6", "mud"}};
    return kind == "dress-up" ? dressup : runner;
}

LevelReport validateOne(const EngineOptions& base, const std::vector<std::string>& order, size_t i) {
    LevelReport r;
    r.templateName = order[i];
    const auto t0 = std::chrono::steady_clock::now();
    // True until a run has passed, which need not be the first run played.
    bool first = true;
    // The first run (a win) tells the kind of level, and so which ends the others must reach.
    std::vector<Target> targets = {targetsOf("runner")[0]};
    // The list grows during the first pass, from one target to four for a runner or five for a
    // dress-up level, so the loop goes by index and reads the size anew each time.
    for (size_t t = 0; t < targets.size(); ++t) {
        // A copy, because the insert below may move the vector's elements while this target is
        // still in use.
        const Target target = targets[t];
        LevelOutcome o;
        std::vector<std::string> structure;
        try {
            o = playOnce(base, static_cast<int>(i) + 1, target.name, order[i], t == 0 ? &structure : nullptr);
        } catch (const std::exception& e) {
            r.kind = "broken";
            r.problems.push_back(std::string(target.name) + ": " + e.what());
            break;
        }
        r.problems.insert(r.problems.end(), structure.begin(), structure.end());
        // Without a kind there is no list of further ends to play, so the level is given up here.
        // The failures further down only skip to the next target, so one report can name several.
        if (o.kind.empty()) {
            r.kind = "broken";
            r.problems.push_back(o.error.empty() ? "'" + o.level + "' has no runner of either kind"
                                                 : o.error);
            break;
        }
        r.kind = o.kind;
        r.length = o.length;
        r.pickups = o.pickups;
        if (t == 0) {
            const std::vector<Target>& all = targetsOf(o.kind);
            targets.insert(targets.end(), all.begin() + 1, all.end());
        }
        if (!o.error.empty()) {
            r.problems.push_back(std::string(target.name) + ": " + o.error);
            continue;
        }
        if (o.end != target.end) {
            r.problems.push_back(std::string(target.name) + ": ended at " +
                                 (o.end.empty() ? "no stair" : o.end) + " with a score of " +
                                 std::to_string(o.score));
            continue;
        }
        // Reaching the right stair is not enough: a band covers several scores, so a difference
        // from the plan shows that the level did not play as the planner read it.
        if (o.score != o.plannedScore) {
            r.problems.push_back(std::string(target.name) + ": scored " + std::to_string(o.score) +
                                 ", planned " + std::to_string(o.plannedScore));
            continue;
        }
        r.ends.push_back(target.shown);
        if (o.kind == "dress-up" && std::string(target.name) == "win") r.companions = o.companions;
        // Only runs that passed every test above get here. The first of them sets both values, so
        // the defaults of the report never count as scores: if the win fails and the next run
        // passes with 1, best and worst both become 1.
        r.best = first ? o.score : std::max(r.best, o.score);
        r.worst = first ? o.score : std::min(r.worst, o.score);
        first = false;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

nlohmann::json toJson(const LevelReport& r) {
    return {{"templateName", r.templateName},
            {"kind", r.kind},
            {"length", r.length},
            {"pickups", r.pickups},
            {"best", r.best},
            {"worst", r.worst},
            {"ends", r.ends},
            {"companions", r.companions},
            {"seconds", r.seconds},
            {"problems", r.problems}};
}

// The keys must match toJson. A missing key or a wrong type throws, and validateForked then
// reports the level as broken.
LevelReport fromJson(const nlohmann::json& j) {
    LevelReport r;
    r.templateName = j.at("templateName");
    r.kind = j.at("kind");
    r.length = j.at("length");
    r.pickups = j.at("pickups");
    r.best = j.at("best");
    r.worst = j.at("worst");
    r.ends = j.at("ends").get<std::vector<std::string>>();
    r.companions = j.at("companions");
    r.seconds = j.at("seconds");
    r.problems = j.at("problems").get<std::vector<std::string>>();
    return r;
}

// Each level in a process of its own: the game keeps class-wide state, so runs cannot share one process
// at once. A child that dies leaves its level marked broken.
std::vector<LevelReport> validateForked(const EngineOptions& base, const std::vector<std::string>& order) {
    struct Child {
        pid_t pid = -1;
        int fd = -1;
    };
    std::vector<Child> children(order.size());
    // The processes are all started before the first report is read, so they run side by side,
    // with no limit on their number.
    for (size_t i = 0; i < order.size(); ++i) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("validator: pipe failed");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("validator: fork failed");
        if (pid == 0) {
            close(fds[0]);
            std::string text;
            try {
                text = toJson(validateOne(base, order, i)).dump();
            } catch (const std::exception& e) {
                // The exception must not leave the child, or it would go on in the parent's code;
                // it travels back as an ordinary broken report.
                LevelReport r;
                r.templateName = order[i];
                r.kind = "broken";
                r.problems.push_back(e.what());
                text = toJson(r).dump();
            }
            // write() may take only part of the text, so the loop goes on from where it stopped.
            // If it fails, the parent gets cut-off JSON, which does not parse.
            for (size_t done = 0; done < text.size();) {
                const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            close(fds[1]);
            // Leaves without the exit handlers and the flushing of stdio buffers that were copied
            // from the parent.
            _exit(0);
        }
        // Must happen before the next fork. While the parent or a later child held this write end,
        // the read below would not see the end of the text.
        close(fds[1]);
        children[i] = {pid, fds[0]};
    }
    std::vector<LevelReport> reports;
    // Reading in starting order keeps the reports in level order. The pipe is drained before
    // waitpid because a child with more text than the pipe holds blocks in write() until someone
    // reads; waiting first would hang both.
    for (size_t i = 0; i < order.size(); ++i) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(children[i].fd, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        close(children[i].fd);
        int status = 0;
        waitpid(children[i].pid, &status, 0);
        // Whether the text parses decides, not the exit status: a child that died early leaves
        // none or a part. The status in the message is the raw waitpid value, so on Linux an exit
        // code of 1 shows as 256.
        try {
            reports.push_back(fromJson(nlohmann::json::parse(text)));
        } catch (const std::exception&) {
            LevelReport r;
            r.templateName = order[i];
            r.kind = "broken";
            r.problems.push_back("the validating process stopped (status " + std::to_string(status) + ")");
            reports.push_back(std::move(r));
        }
    }
    return reports;
}

}  // namespace

std::vector<LevelReport> ValidateLevels(const EngineOptions& base, bool parallel) {
    // The engine that reads the order is gone again when this returns, so no child inherits it.
    const std::vector<std::string> order = levelOrder(base);
    if (parallel) return validateForked(base, order);
    std::vector<LevelReport> reports;
    for (size_t i = 0; i < order.size(); ++i) reports.push_back(validateOne(base, order, i));
    return reports;
}

// Returns 1 when at least one level has a problem, else 0, fit for a process's exit status.
int PrintLevelReports(const std::vector<LevelReport>& reports, std::ostream& out) {
    int failed = 0;
    out << std::left << std::setw(14) << "level" << std::setw(10) << "kind" << std::setw(8) << "length"
        << std::setw(8) << "pickups" << std::setw(6) << "best" << std::setw(6) << "worst" << std::setw(28)
        << "ends" << std::setw(11) << "companions"
        << "time\n";
    for (const LevelReport& r : reports) {
        std::ostringstream ends;
        for (size_t i = 0; i < r.ends.size(); ++i) ends << (i ? "," : "") << r.ends[i];
        // A broken level shows dashes for its figures. One that was played but passed no run shows
        // its length and pickups, with "none" for the ends, since its best and worst were never
        // set.
        const bool played = r.kind == "runner" || r.kind == "dress-up";
        const bool scored = played && !r.ends.empty();
        // setw holds for the next item only, so each cell needs its own, in the widths of the
        // header. The ends have room for the longest list, "win,Step2,Step4,Step6,mud", 25
        // characters in 28. The length is cut to a whole number, 123.9 to 123.
        out << std::left << std::setw(14) << r.templateName << std::setw(10) << r.kind << std::setw(8)
            << (played ? std::to_string(static_cast<int>(r.length)) : "-") << std::setw(8)
            << (played ? std::to_string(r.pickups) : "-") << std::setw(6)
            << (scored ? std::to_string(r.best) : "-") << std::setw(6)
            << (scored ? std::to_string(r.worst) : "-") << std::setw(28) << (scored ? ends.str() : "none")
            << std::setw(11) << (r.kind == "dress-up" && scored ? std::to_string(r.companions) : "-")
            << std::fixed << std::setprecision(2) << r.seconds << " s\n";
        for (const std::string& p : r.problems) out << "  FAIL " << r.templateName << ": " << p << '\n';
        // Counts levels, not problems, so a level with three problems adds one.
        if (!r.problems.empty()) ++failed;
    }
    out << (failed ? std::to_string(failed) + " level(s) failed\n" : "all levels passed\n");
    return failed ? 1 : 0;
}

}  // namespace gg::autoplay
