// One HTTP GET request as the game sees it: pending until the client finishes it, then either a
// network failure (with a text saying what and where) or the server's answer, whatever its status.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/routine.h"

namespace gg {

class WebRequest {
public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // No answer came: no connection, refused, name or transport error, timeout, answer over the size
    // bound, a refused address. A server's error answer (404, 500) is not a network error.
    bool networkError() const { return networkError_; }
    // Empty unless networkError(); names the URL.
    const std::string& errorText() const { return errorText_; }
    // The HTTP status of the answer; 0 when none came. May be set with a network error when the
    // transfer broke off after the status line (a body over the bound, a timeout mid-body).
    long status() const { return status_; }
    // The answer's body; empty after a network error.
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    // The body read as text (UTF-8 is passed through as is).
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

    // Filled by the client that runs the request.
    void appendBytes(const unsigned char* data, std::size_t size) {
        bytes_.insert(bytes_.end(), data, data + size);
    }
    void finish(long status);
    void fail(std::string errorText, long status = 0);

private:
    std::string url_;
    bool done_ = false;
    bool networkError_ = false;
    std::string errorText_;
    long status_ = 0;
    std::vector<unsigned char> bytes_;
};

// A routine wait that resumes in the first frame after the request has finished, failed or not.
inline WaitAwaiter untilDone(std::shared_ptr<const WebRequest> request) {
    return until([request = std::move(request)] { return request->isDone(); });
}

}  // namespace gg
