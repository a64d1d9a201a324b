// What the level on screen is doing, process-wide, for everything that shows the run without being
// part of it: the HUD, the side buttons, the feedback effects and the end panel. The runner
// controllers and the run start write it; nothing in the run reads it back.
#pragma once
#include "platform/core/event.h"

namespace gg {

enum class RunPhase { Waiting, Running, Ended };

struct RunRecord {
    RunPhase phase = RunPhase::Waiting;
    int score = 0;
    int gatesPassed = 0;  // gated steps climbed: 0 to 3
    bool won = false;
};

class RunSignals {
public:
    static const RunRecord& Current() { return record_; }
    static bool Running() { return record_.phase == RunPhase::Running; }
    // Runs lost one after another, up to now; a win starts the count again.
    static int LossesInARow() { return lossesInARow_; }

    // A new level is in the scene: waiting for its first tap.
    static void LevelShown();
    static void RunStarted();
    static void ScoreChanged(int score, int change);
    static void GatePassed() { ++record_.gatesPassed; }
    static void Transformed() { OnTransformed.raise(); }
    static void Blocked() { OnBlocked.raise(); }  // a wall stops the runner
    static void RunEnded(bool won);

    static inline Event<int, int> OnScoreChanged;  // the new score and the change (+1 or -1)
    static inline Event<> OnRunStarted;
    static inline Event<> OnTransformed;
    static inline Event<> OnBlocked;

    // For tests and tools: a fresh process.
    static void ResetStatics();

private:
    static inline RunRecord record_;
    static inline int lossesInARow_ = 0;
};

}  // namespace gg
