// A caption of the in-level panels ("Tap to start", "Next level"): sets its text label from the
// localized string table by id, or to the fallback when the table has no such id.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class StringText : public Behaviour {
public:
    int stringId = 0;
    std::string fallback;

    void created() override;
};

// The table's text for an id, or the fallback.
std::string LocalizedString(int id, const std::string& fallback);

}  // namespace gallop
