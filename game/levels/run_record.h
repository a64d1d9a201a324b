// What the level on screen is doing, game-wide, for everything that shows the run without being
// part of it: the HUD, the side buttons, the feedback effects and the end panel. The runner
// controllers and the run start write it; nothing in the run reads it back.
#pragma once
#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "platform/core/event.h"

namespace gallop {

enum class RunPhase { Waiting, Running, Ended };

struct RunRecord {
    RunPhase phase = RunPhase::Waiting;
    int score = 0;
    int gatesPassed = 0;  // gated steps climbed: 0 to 3
    bool won = false;
    bool paid = false;  // the end's coins (and a win's next level) are in the store
};

class RunSignals {
public:
    static const RunRecord& Current() { return shared().record_; }
    static bool Running() { return shared().record_.phase == RunPhase::Running; }
    // Runs lost one after another, up to now; a win starts the count again.
    static int LossesInARow() { return shared().lossesInARow_; }

    // A new level is in the scene: waiting for its first tap.
    static void LevelShown();
    static void RunStarted();
    static void ScoreChanged(int score, int change);
    static void GatePassed() { ++shared().record_.gatesPassed; }
    static void Transformed() { shared().OnTransformed.raise(); }
    static void Blocked() { shared().OnBlocked.raise(); }  // a wall stops the runner
    static void RunEnded(bool won);
    // The end panel has written what this run's end pays (LevelEndCommit): leaving the panel pays no more.
    static void EndPaid() { shared().record_.paid = true; }

    struct Shared {
        Event<int, int> OnScoreChanged;  // the new score and the change (+1 or -1)
        Event<> OnLevelShown;
        Event<> OnRunStarted;
        Event<> OnTransformed;
        Event<> OnBlocked;
        RunRecord record_;
        int lossesInARow_ = 0;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }
};

}  // namespace gallop
