// iOSReviewRequest: the review request of a platform this build does not serve; it does nothing.
#pragma once

#include "game/framework/game_namespace.h"

namespace gallop {

class iOSReviewRequest {
public:
    static void Request() {}
};

}  // namespace gallop
