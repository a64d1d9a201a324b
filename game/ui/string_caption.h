// StringCaption: sets the text label on its object from the localized string table when it is
// created. `format` places the text where it says "{0}" ("{0} 3" gives "Day 3"); an id the table does
// not have shows `fallback`.
#pragma once
#include <string>

#include "game/framework/game_namespace.h"
#include "platform/core/behaviour.h"

namespace gallop {

class StringCaption : public Behaviour {
public:
    int stringId = 0;
    std::string fallback;
    std::string format = "{0}";

    void created() override;

    // The caption for an id and format, from the current string table.
    static std::string Caption(int id, const std::string& fallback, const std::string& format);
};

}  // namespace gallop
