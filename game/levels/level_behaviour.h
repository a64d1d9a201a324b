// The behaviour on the root of every level template: when the level is put into the scene it shows
// the start prompt and the start area (with its tap-to-start) held by UIManagerNew.
//
// It also keeps the level's leave record: whatever level code changes outside the level (the time
// scale, the in-level UI over the screen, the finish's fireworks) is noted here with the way to put it
// back, and put back when the level is left, however it is left (next level, reload, the end panel's
// button, or the level destroyed with its scene).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace gg {
class SceneObject;
}  // namespace gg

namespace gallop {

class LevelBehaviour : public Behaviour {
public:
    void beforeFirstFrame() override;
    void destroyed() override;

    // The level an object belongs to: the nearest LevelBehaviour among it and its parents; none for an
    // object outside every level.
    static LevelBehaviour* Around(const SceneObject& object);

    // Notes how to put back what `key` names, before the level first changes it; a later note of the
    // same key is ignored, so the first (the state before the level) is what comes back.
    void RestoreOnLeave(const std::string& key, std::function<void()> restore);
    // Sets the game clock's time scale, noting the scale before the level first changed it.
    void SetTimeScale(float scale);
    // Starts a slow-motion dip of the game clock (see TimeDips); leaving the level ends every dip, so
    // the next level starts at full speed.
    void DipTime(float depth, float seconds);
    // Switches an object outside the level on or off, noting its flag before the level first changed it.
    void SetActiveOutside(SceneObject& object, bool on);

    // Puts everything noted back, newest first, and clears the record. The level manager calls it as it
    // leaves the level; the destroyed hook calls it for every other way out. Notes made after it (a
    // delayed call of the level in its last frame) are put back by the next call.
    void Leave();

private:
    std::vector<std::pair<std::string, std::function<void()>>> restores_;
};

}  // namespace gallop
