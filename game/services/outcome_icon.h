// OutcomeIcon: an end-panel icon that tells how the run ended, set each time the panel is shown (the
// panel is the same after a win and a loss): by default a filled star after a win, an empty one
// after a loss.
#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace gg {

class OutcomeIcon : public Behaviour {
public:
    std::string winIcon = "StarFilled";
    std::string loseIcon = "StarEmpty";
    int pictureSize = 128;

    void created() override;
    void switchedOn() override;
};

}  // namespace gg
