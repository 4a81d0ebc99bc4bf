/*
 * Gives network tests a local HTTP peer. One class owns a TCP socket on a port the kernel picks;
 * the other listens on it and serves clients one at a time on a background thread. The test thread
 * and the server thread share the request count, the last request head and a wake pipe, through
 * which the destructor stops the server thread before it closes what that thread used.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

// A socket bound to a free 127.0.0.1 port. Listening is up to the owner; a
// bound socket that does not listen refuses connections.
class BoundSocket {
public:
    BoundSocket() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (fd_ < 0)
            throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port; getsockname below reads back which one, since
        // addr still holds 0 after bind.
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            throw std::runtime_error("bind failed");
        }
        socklen_t size = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
        port_ = ntohs(addr.sin_port);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    int fd() const { return fd_; }
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_;
    int port_ = 0;
};

// A loopback HTTP server on its own thread that reads each request's head and
// answers with one fixed raw response, then closes the connection. With an
// empty response it accepts and never answers (the connections stay open
// until the server goes).
class LoopbackServer {
public:
    explicit LoopbackServer(std::string rawResponse) : response_(std::move(rawResponse)) {
        if (::listen(socket_.fd(), 16) != 0 || ::pipe(wake_) != 0) {
            throw std::runtime_error("listen failed");
        }
        // Started last, when the socket listens, the pipe exists and the members declared after
        // thread_ are constructed too, because Run may use them at once.
        thread_ = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        const char stop = 'x';
        // One byte makes wake_[0] readable and so ends the untimed poll in Run. A client being
        // served is finished first, with up to 2 seconds for each wait for data in Serve.
        [[maybe_unused]] auto n = ::write(wake_[1], &stop, 1);
        thread_.join();
        for (int fd : held_)
            ::close(fd);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path = "/") const { return socket_.url(path); }
    int requestCount() const { return requests_.load(); }
    std::string lastRequestHead() const {
        std::lock_guard lock(mutex_);
        return lastHead_;
    }

    static std::string Answer(int status, const std::string& reason, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Run() {
        for (;;) {
            pollfd fds[2] = {{socket_.fd(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            // The wake pipe is checked before accept, so a stop wins over clients still in the
            // queue.
            if (fds[1].revents != 0)
                return;
            const int client = ::accept(socket_.fd(), nullptr, nullptr);
            if (client < 0)
                continue;
            Serve(client);
        }
    }

    void Serve(int client) {
        std::string head;
        char buffer[1024];
        // The whole head is searched after each read because the blank line may be split between
        // two reads.
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd fd = {client, POLLIN, 0};
            if (::poll(&fd, 1, 2000) <= 0)
                break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            head.append(buffer, static_cast<size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            lastHead_ = head;
        }
        // Counted after the head is stored, so a test that sees the count rise can read that
        // request's head.
        ++requests_;
        if (response_.empty()) {
            held_.push_back(client);
            return;
        }
        size_t sent = 0;
        // send may take only part of the data, so the loop goes on from the first unsent byte.
        // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE, which
        // would by default kill the test process.
        while (sent < response_.size()) {
            const ssize_t n =
                ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    BoundSocket socket_;
    std::string response_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::vector<int> held_;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string lastHead_;
};

}  // namespace platform_test
