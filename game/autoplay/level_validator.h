// The level validator: plays every level of the level order headless with the autoplay bot, once for
// each target, and prints a table of what each level allows. Runner levels are played for a win and a
// loss at each gate; dress-up levels also for a loss with mud on at "Step6". A level that cannot reach
// one of its ends, ends with another score than planned, or whose template fails to load (a missing
// template, or a broken reference inside one), fails the validation.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/runtime/engine_options.h"

namespace gallop::autoplay {

struct LevelReport {
    std::string templateName;
    std::string kind;  // "runner", "dress-up" or "broken"
    float length = 0;
    int pickups = 0;
    int best = 0, worst = 0;        // final scores reached over the targets
    std::vector<std::string> ends;  // the ends reached: "win", "Step2", "Step4", "Step6", "mud" (dress-up)
    int companions = 0;             // dress-up: companions along in the win
    double seconds = 0;
    std::vector<std::string> problems;
};

// `base` gives the resource roots and screen; each run gets a fresh data folder of its own. With
// `parallel`, each level plays in a forked process of its own (the command line); tests play in turn.
std::vector<LevelReport> ValidateLevels(const EngineOptions& base, bool parallel = false);
// Prints the table; returns 0 when every level passed, 1 otherwise.
int PrintLevelReports(const std::vector<LevelReport>& reports, std::ostream& out);

}  // namespace gallop::autoplay
