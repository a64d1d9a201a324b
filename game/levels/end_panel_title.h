// The end panel's title: "Level complete!" after a win, "Level failed" after a loss, from the string
// table (ids 201 and 202), set on the label's text each time the panel is shown. The panel is the same
// after either end, so the outcome is asked of the runners' animation controllers.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class EndPanelTitle : public Behaviour {
public:
    int winStringId = 201;
    int loseStringId = 202;
    std::string winFallback = "Level complete!";
    std::string loseFallback = "Level failed";

    void switchedOn() override;
};

}  // namespace gallop
