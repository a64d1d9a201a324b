// A web client with answers given in advance, for logic tests that must not open sockets. A request
// finishes in the first poll() after get(), as a real one finishes in a later frame.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/device/web_client.h"

namespace gg {

class ScriptedWebClient final : public WebClient {
public:
    // The server's answer for a URL (any status; 404 is not a network error).
    void answer(std::string url, long status, std::vector<unsigned char> body);
    void answer(std::string url, long status, std::string_view body);
    // A network failure for a URL, with the error text a request will carry.
    void failWith(std::string url, std::string errorText);

    // A URL with nothing scripted fails as a network error naming it.
    std::shared_ptr<WebRequest> get(std::string url, HttpOptions options = {}) override;
    void poll() override;

    // Every URL asked for, in order.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Script {
        long status = 0;
        std::vector<unsigned char> body;
        std::string errorText;
        bool fails = false;
    };
    std::map<std::string, Script, std::less<>> scripts_;
    std::vector<std::pair<std::shared_ptr<WebRequest>, HttpOptions>> pending_;
    std::vector<std::string> requested_;
};

}  // namespace gg
