#include "game/levels/run_record.h"

namespace gg {

void RunSignals::LevelShown() {
    record_ = {};
}

void RunSignals::RunStarted() {
    record_ = {};
    record_.phase = RunPhase::Running;
}

void RunSignals::ScoreChanged(int score, int change) {
    record_.score = score;
    OnScoreChanged.raise(score, change);
}

void RunSignals::RunEnded(bool won) {
    record_.won = won;
    record_.phase = RunPhase::Ended;
}

void RunSignals::ResetStatics() {
    record_ = {};
    OnScoreChanged.clear();
    OnTransformed.clear();
    OnBlocked.clear();
}

}  // namespace gg
