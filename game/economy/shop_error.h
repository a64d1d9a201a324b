// The shop's error kind: a catalogue entry or save item that is not what it must be, or a shop call
// made without its manager, item or scene reference. The message names the file, entry and attribute.
#pragma once
#include <stdexcept>

#include "game/framework/game_namespace.h"

namespace gallop::Zub {

class ShopError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gallop::Zub
