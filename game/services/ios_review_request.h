// iOSReviewRequest: the review request of a platform this build does not serve; it does nothing.
#pragma once

namespace gg {

class iOSReviewRequest {
public:
    static void Request() {}
};

}  // namespace gg
