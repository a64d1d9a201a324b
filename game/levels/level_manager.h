// The level manager: keeps the player's level number in the preference store ("LevelNumber"), maps it
// onto the level order so that the levels repeat once the list is exhausted, puts the chosen level
// template under levelParent and replaces it when the player moves on. Raises process-wide events on
// completion, failure and a changed level number; debug keys N (next level) and R (reload).
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "game/economy/save_transaction.h"
#include "game/levels/level_behaviour.h"
#include "game/levels/level_order.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"

namespace gg {

struct TemplateData;

class LevelManager : public Behaviour {
public:
    static constexpr const char* LevelNumberKey = "LevelNumber";

    Ref<SceneObject> levelParent;

    // ---- process-wide state (outlives scene loads)
    static LevelManager* Instance() { return _instance.get(); }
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
    static bool Playing() { return _playing; }
    static void Playing(bool value) { _playing = value; }
    static Event<>& OnLevelComplete() { return _onLevelComplete; }
    static Event<>& OnLevelFail() { return _onLevelFail; }
    // Subscribes and, when `action` is set, calls it at once with the current number. An owner (a
    // behaviour) makes the handler be skipped once the owner is destroyed.
    static void OnLevelNumberChanged(std::function<void(std::string)> action,
                                     const Referable* owner = nullptr);

    // Moves on to the next level, crediting `coins` in the same store commit (LevelEndCommit). When
    // the store refuses it, neither changes: the player stays on the level, the error is logged.
    static void LevelComplete(int coins = 0);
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

    // For tests and tools: back to the state of a fresh process.
    static void ResetStatics();

private:
    const LevelOrder& Order() const;

    static inline Ref<LevelManager> _instance;
    static inline bool _gotLevel = false;
    static inline int _levelNumber = 1;
    static inline Event<std::string> _onLevelNumberAltered;
    static inline Event<> _onLevelComplete;
    static inline Event<> _onLevelFail;
    static inline bool _playing = false;

    Ref<LevelOrder> _levelOrder;
    Ref<LevelBehaviour> _currentLevel;
    std::shared_ptr<const TemplateData> _currentTemplate;  // kept while its level is shown
};

}  // namespace gg
