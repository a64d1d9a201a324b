// A tiny HTTP server for the remote image tests: 127.0.0.1 on a free port, fixed answers by request
// path (anything else is 404), one connection at a time on its own thread, stopped when destroyed.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gg::test {

class ImageServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };
    explicit ImageServer(std::map<std::string, Answer> routes);
    ~ImageServer();
    ImageServer(const ImageServer&) = delete;
    ImageServer& operator=(const ImageServer&) = delete;

    std::string url(const std::string& path) const;
    // Request paths seen so far, in order.
    std::vector<std::string> paths() const;

private:
    void serve();
    void answer(int fd);

    std::map<std::string, Answer> routes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening, so a connection to it is refused.
class RefusedPort {
public:
    RefusedPort();
    ~RefusedPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace gg::test
