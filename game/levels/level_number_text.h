// The label of the current level number in the in-level UI: it subscribes to the level manager's
// number event, so it shows the right number at once and after every change. A change made as a run
// ends (a win moves the number on as its end panel shows) waits for the next level to be shown, so
// the ended level keeps its own number on screen.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class LevelNumberText : public Behaviour {
public:
    int captionId = 102;                   // the string table's "Level"
    std::string format = "{caption} {0}";  // "{caption}" stands for the caption, "{0}" for the number

    void created() override;
    void Show(const std::string& number);

private:
    std::string waiting_;  // the number to show with the next level
};

}  // namespace gallop
