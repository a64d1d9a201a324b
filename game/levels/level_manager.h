// The level manager: keeps the player's level number in the preference store ("LevelNumber"), maps it
// onto the level order so that the levels repeat once the list is exhausted, puts the chosen level
// template under levelParent and replaces it when the player moves on. Raises game-wide events on
// completion, failure and a changed level number; debug keys N (next level) and R (reload).
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "game/economy/save_transaction.h"
#include "game/framework/game_namespace.h"
#include "game/framework/game_state.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_order.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"

namespace gg {
struct TemplateData;
}  // namespace gg

namespace gallop {

class LevelManager : public Behaviour {
public:
    static constexpr const char* LevelNumberKey = "LevelNumber";

    Ref<SceneObject> levelParent;

    // ---- game-wide state (outlives scene loads)
    static LevelManager* Instance() { return shared()._instance.get(); }
    // Level numbers run from 1 up to the largest 32-bit integer, where they stay.
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = std::numeric_limits<int>::max();

    // The first read loads "LevelNumber" (default 1), brought into [kFirstLevel, kLastLevel] (a number
    // out of range is logged); a write stores it at once and announces it.
    static int LevelNumber();
    static void LevelNumber(int value);
    // The same write as a part of `save`: stored with the save's other keys, then kept and announced
    // once the save has committed.
    static void StageLevelNumber(SaveTransaction& save, int value);
    static bool Playing() { return shared()._playing; }
    static void Playing(bool value) { shared()._playing = value; }
    static Event<>& OnLevelComplete() { return shared()._onLevelComplete; }
    static Event<>& OnLevelFail() { return shared()._onLevelFail; }
    // Subscribes and, when `action` is set, calls it at once with the current number. An owner (a
    // behaviour) makes the handler be skipped once the owner is destroyed.
    static void OnLevelNumberChanged(std::function<void(std::string)> action,
                                     const Referable* owner = nullptr);

    // Moves on to the next level, crediting `coins` in the same store commit (LevelEndCommit). When
    // the store refuses it, neither changes: the player stays on the level, the error is logged.
    // `advance` false: the level number was already moved on (the end panel paid a win), so only the
    // level's end is announced.
    static void LevelComplete(int coins = 0, bool advance = true);
    // The level number after this one: the last stays, since the levels cycle.
    static int NextLevelNumber();
    static void LevelFail();
    // The index in a list of levelLength where, after one full pass, play cycles over startIndex..end.
    static int GetCurrentIndex(int levelNumber, int levelLength, int startIndex);

    // ---- this manager
    LevelBehaviour* CurrentLevel() const { return _currentLevel.get(); }
    void CurrentLevel(LevelBehaviour* level) { _currentLevel = level; }
    int CurrentLevelTemplateIndex() const;
    const std::string& CurrentLevelTemplateName() const;
    // Replaces the level in the scene with the one of the current level number (callers pass -1).
    void ShowLevel(int number);

    void created() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    const LevelOrder& Order() const;

    struct Shared {
        Ref<LevelManager> _instance;
        bool _gotLevel = false;
        int _levelNumber = 1;
        Event<std::string> _onLevelNumberAltered;
        Event<> _onLevelComplete;
        Event<> _onLevelFail;
        bool _playing = false;
    };
    // The class-wide state, in the current World's game state.
    static Shared& shared() { return GameState::Of<Shared>(); }

    Ref<LevelOrder> _levelOrder;
    Ref<LevelBehaviour> _currentLevel;
    std::shared_ptr<const TemplateData> _currentTemplate;  // kept while its level is shown
};

}  // namespace gallop
