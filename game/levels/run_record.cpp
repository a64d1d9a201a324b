#include "game/levels/run_record.h"

namespace gg {

void RunSignals::LevelShown() {
    record_ = {};
}

void RunSignals::RunStarted() {
    record_ = {};
    record_.phase = RunPhase::Running;
    OnRunStarted.raise();
}

void RunSignals::ScoreChanged(int score, int change) {
    record_.score = score;
    OnScoreChanged.raise(score, change);
}

void RunSignals::RunEnded(bool won) {
    if (record_.phase == RunPhase::Running) lossesInARow_ = won ? 0 : lossesInARow_ + 1;
    record_.won = won;
    record_.phase = RunPhase::Ended;
}

void RunSignals::ResetStatics() {
    record_ = {};
    lossesInARow_ = 0;
    OnScoreChanged.clear();
    OnRunStarted.clear();
    OnTransformed.clear();
    OnBlocked.clear();
}

}  // namespace gg
