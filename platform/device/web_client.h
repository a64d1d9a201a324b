// The HTTP GET service behind an interface: the curl client in the game, a scripted one in logic tests
// (which must not open sockets). Requests finish inside poll(), which the runtime calls once per frame.
#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/web_request.h"

namespace gg {

struct HttpOptions {
    // The whole transfer, connection included.
    std::chrono::milliseconds timeout{15000};
    // A body past this many bytes stops the transfer with a network error.
    std::size_t maxBodyBytes = 8u << 20;
};

// True for an address whose scheme is http or https (in any case).
bool isHttpUrl(std::string_view url);
// Finishes the request as a network error naming its URL unless that URL is http or https; true when
// it did. Every client applies this before fetching anything.
bool refuseUnlessHttp(WebRequest& request);

class WebClient {
public:
    virtual ~WebClient() = default;
    // Starts a GET; the request may already be done on return (a refused address).
    virtual std::shared_ptr<WebRequest> get(std::string url, HttpOptions options = {}) = 0;
    // Advances every running request without blocking and finishes those that are complete.
    virtual void poll() = 0;
};

}  // namespace gg
