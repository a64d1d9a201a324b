/*
 * Answers HTTP connections from a fixed table on a background thread. The constructor binds and
 * listens before it starts the thread, whose loop accepts a connection, reads the request head,
 * records the path and replies before accepting another. The recorded paths are shared with the
 * calling thread under a mutex, and an atomic flag ends the loop. RefusedPort uses the same
 * binding helper but does not listen.
 */
#include "image_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace gg::test {

namespace {
int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: cannot bind 127.0.0.1");
    }
    port = ntohs(addr.sin_port);
    return fd;
}
}  // namespace

ImageServer::ImageServer(std::map<std::string, Answer> routes) : routes_(std::move(routes)) {
    listenFd_ = boundSocket(port_);
    // A constructor that throws gets no destructor call, so the socket is closed here.
    if (::listen(listenFd_, 8) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("test server: cannot listen");
    }
    thread_ = std::thread([this] { serve(); });
}

ImageServer::~ImageServer() {
    // The thread must be joined before the socket is closed, as it still polls it. The 20 ms poll
    // timeout lets an idle loop notice the flag.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string ImageServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ImageServer::paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void ImageServer::serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        ::close(fd);
    }
}

void ImageServer::answer(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    // For "GET /a.png HTTP/1.1" start is 4 and the next space is at 10, giving the six characters
    // "/a.png".
    const std::string path = request.substr(start, request.find(' ', start) - start);
    {
        std::lock_guard lock(mutex_);
        // Recorded before the reply goes out, so a client holding its answer can already find its
        // path in paths().
        paths_.push_back(path);
    }
    const auto it = routes_.find(path);
    const Answer a = it != routes_.end() ? it->second : Answer{404, "no such file"};
    const std::string reply = "HTTP/1.1 " + std::to_string(a.status) +
                              " Answer\r\nContent-Length: " + std::to_string(a.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + a.body;
    for (size_t sent = 0; sent < reply.size();) {
        const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

RefusedPort::RefusedPort() {
    fd_ = boundSocket(port_);
}

RefusedPort::~RefusedPort() {
    ::close(fd_);
}

}  // namespace gg::test
