// The error kind of the device services (sound and the rate prompt): a call made before its manager
// exists, a scene reference or setting that is missing, or an index outside its list. The message
// names the object, the field and what is wrong.
#pragma once
#include <stdexcept>

#include "game/framework/game_namespace.h"

namespace gallop {

class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gallop
