// A tiny HTTP server for tests: 127.0.0.1 on a free port, one thread per connection, fixed routes,
// and a bounded life (it stops by itself, and at once when destroyed).
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gg::test {

class LocalHttpServer {
public:
    // Routes: /bytes (200, every byte value 0..255), /text (200, UTF-8), /status/<n> (n with a body),
    // /big (200, 4096 bytes with a length), /big-unsized (200, 4096 bytes, no length, then close),
    // /silent (reads the request, never answers), /to-file (302 to a file: address),
    // /to-bytes (302 to /bytes); anything else is 404.
    LocalHttpServer();
    // A fixed answer by request path, looked up before the routes above.
    struct Answer {
        int status = 200;
        std::string body;
    };
    explicit LocalHttpServer(std::map<std::string, Answer> answers);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // Request paths seen so far, in order of arrival.
    std::vector<std::string> paths() const;

private:
    void acceptLoop();
    void serve(int fd);

    std::map<std::string, Answer> answers_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<std::string> paths_;
};

// A port on 127.0.0.1 that is bound but not listening, so connections to it are refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace gg::test
