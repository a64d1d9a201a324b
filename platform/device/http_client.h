// HTTP GET over libcurl's multi interface, driven from the main thread: get() starts a transfer,
// poll() moves them all on without blocking. libcurl is opened with the first client; without it
// every request fails, saying so. Only http and https addresses are fetched, and redirects
// may not leave those schemes.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/device/web_client.h"

namespace gg {

class HttpClient final : public WebClient {
public:
    HttpClient();
    // Requests still running finish as network errors.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<WebRequest> get(std::string url, HttpOptions options = {}) override;
    void poll() override;
    // Polls, sleeping in the transfers' sockets, until nothing runs or the timeout passes; true when
    // every request is done. For tools and tests, never for the frame loop.
    bool waitAll(std::chrono::milliseconds timeout);
    std::size_t running() const { return transfers_.size(); }

private:
    struct Transfer;
    void complete(void* easy, int result);

    void* multi_ = nullptr;
    std::string unavailable_;  // why the HTTP library did not open
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace gg
