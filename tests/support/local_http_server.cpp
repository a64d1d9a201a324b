/*
 * Serves canned HTTP answers over loopback for tests. The constructor binds and listens before it
 * starts the accept thread, so clients can connect as soon as it returns. That thread gives each
 * connection a thread of its own, which reads one request head, records its path, sends at most
 * one answer and closes the socket. The mutex guards the recorded paths and the list of connection
 * threads, while an atomic flag tells the polling loops to stop. Shutdown raises that flag, joins
 * the accept thread, then joins the connection threads.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace gg::test {

namespace {
constexpr auto kLifetime = std::chrono::seconds(60);
// Longest single wait in poll, and so roughly how long a waiting loop takes to notice stop_.
constexpr int kSliceMs = 20;

int boundSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then overwrites addr with the one it
    // picked.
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

// A hang-up or socket error also counts as readable, so callers must handle a failing accept or
// recv. A timeout or an interrupted poll gives false, and callers simply go round again.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

void sendAll(int fd, const std::string& data) {
    std::size_t off = 0;
    while (off < data.size()) {
        // One send may take only part of the data, hence the offset. MSG_NOSIGNAL turns a write to
        // a closed connection into an error return instead of a SIGPIPE that would end the test
        // process.
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away; nothing to do
        off += static_cast<std::size_t>(n);
    }
}

// Each header in extra must bring its own CRLF. Without a length, the client can tell the end of
// the body only by the connection closing.
std::string answer(int status, const std::string& reason, const std::string& body,
                   const std::string& extra = {}, bool withLength = true) {
    std::string head =
        "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n" + extra;
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "\r\n" + body;
}
}  // namespace

LocalHttpServer::LocalHttpServer() : LocalHttpServer(std::map<std::string, Answer>{}) {}

LocalHttpServer::LocalHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    listenFd_ = boundSocket(port_);
    if (::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("test server: cannot listen");
    }
    // Started in the body, once all members are initialised: the loop uses the mutex and the
    // connection list, which are declared after acceptThread_.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Once this join returns no connection thread can be added, so the swap below takes them all.
    acceptThread_.join();
    std::vector<std::thread> conns;
    {
        std::lock_guard lock(mutex_);
        conns.swap(connections_);
    }
    // Joined with the mutex released, because serve() locks it to record its path and would
    // otherwise deadlock with this join.
    for (auto& t : conns) t.join();
    ::close(listenFd_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

void LocalHttpServer::acceptLoop() {
    auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        if (!readable(listenFd_, kSliceMs)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LocalHttpServer::serve(int fd) {
    // Read the request head, bounded in size and time.
    std::string request;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The whole buffer is searched each time, since the blank line may be split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
        if (stop_ || std::chrono::steady_clock::now() > deadline) return;
        if (!readable(fd, kSliceMs)) continue;
        char buf[1024];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<std::size_t>(n));
    }
    auto sp1 = request.find(' ');
    // For "GET /bytes HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // index 4.
    auto sp2 = request.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    {
        // Recorded before the answer goes out, so a client that has its answer will find its path
        // in paths().
        std::lock_guard lock(mutex_);
        paths_.push_back(path);
    }

    // Read without the lock: answers_ is filled before the accept thread starts and not changed
    // afterwards.
    if (const auto it = answers_.find(path); it != answers_.end()) {
        sendAll(fd, answer(it->second.status, "Answer", it->second.body));
    } else if (path == "/bytes") {
        std::string body;
        for (int i = 0; i < 256; ++i) body.push_back(static_cast<char>(i));
        sendAll(fd, answer(200, "OK", body, "Content-Type: application/octet-stream\r\n"));
    } else if (path == "/text") {
        sendAll(fd, answer(200, "OK", "彩虹 rainbow\n", "Content-Type: text/plain; charset=utf-8\r\n"));
    } else if (path.rfind("/status/", 0) == 0) {
        int status = std::stoi(path.substr(8));
        sendAll(fd, answer(status, "Answer", "body of " + std::to_string(status)));
    } else if (path == "/big") {
        sendAll(fd, answer(200, "OK", std::string(4096, 'x')));
    } else if (path == "/big-unsized") {
        sendAll(fd, answer(200, "OK", std::string(4096, 'x'), {}, false));
    } else if (path == "/silent") {
        // Hold the connection open without a word until the client gives up.
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            if (!readable(fd, kSliceMs)) continue;
            char buf[256];
            // Anything further the client sends is thrown away; zero or less means it closed or
            // the connection failed.
            if (::recv(fd, buf, sizeof buf, 0) <= 0) return;
        }
    } else if (path == "/to-file") {
        sendAll(fd, answer(302, "Found", "", "Location: file:///etc/hostname\r\n"));
    } else if (path == "/to-bytes") {
        sendAll(fd, answer(302, "Found", "", "Location: /bytes\r\n"));
    } else {
        sendAll(fd, answer(404, "Not Found", "no such path: " + path));
    }
}

RefusingPort::RefusingPort() {
    fd_ = boundSocket(port_);
}
RefusingPort::~RefusingPort() {
    ::close(fd_);
}

}  // namespace gg::test
