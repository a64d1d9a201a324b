/*
 * Writes the run record first and raises the event after it, so a listener that reads the record
 * finds the new state.
 */
#include "game/levels/run_record.h"

#include "game/framework/game_namespace.h"

namespace gallop {

void RunSignals::LevelShown() {
    shared().record_ = {};
    shared().OnLevelShown.raise();
}

void RunSignals::RunStarted() {
    shared().record_ = {};
    shared().record_.phase = RunPhase::Running;
    shared().OnRunStarted.raise();
}

void RunSignals::ScoreChanged(int score, int change) {
    shared().record_.score = score;
    shared().OnScoreChanged.raise(score, change);
}

void RunSignals::RunEnded(bool won) {
    // Counts only while the run is on, so a repeated call adds no second loss: a streak of 2
    // becomes 3, and another call leaves it at 3.
    if (shared().record_.phase == RunPhase::Running)
        shared().lossesInARow_ = won ? 0 : shared().lossesInARow_ + 1;
    shared().record_.won = won;
    shared().record_.phase = RunPhase::Ended;
}

}  // namespace gallop
