/*
 * Moves a request to its done state; a failure also drops any partial body and asks to release its
 * memory.
 */
#include "platform/device/web_request.h"

#include <utility>

namespace gg {

void WebRequest::finish(long status) {
    done_ = true;
    status_ = status;
}

void WebRequest::fail(std::string errorText, long status) {
    done_ = true;
    networkError_ = true;
    errorText_ = std::move(errorText);
    status_ = status;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

}  // namespace gg
