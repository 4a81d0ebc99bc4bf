/*
 * Runs a small HTTP endpoint on one background thread for tests to script. Run waits for a
 * connection, Serve reads its head and asks the handler, and Reply sends the answer unless the
 * request is held. Held clients stay open until Release answers them from the calling thread. The
 * mutex guards the handler, the recorded requests and the held clients, which both threads use. A
 * wake pipe ends the waiting when the server is destroyed.
 */
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/LoopbackServer.h"

namespace ad_test {

// The backend's account endpoint on loopback, as a test scripts it: every
// request is recorded with its query values, and answered by the handler
// with a status and body, or held (nullopt) until Release.
class AccountServer {
public:
    struct Answer {
        int status = 200;
        std::string body = R"({"code":0})";
    };
    // Query values by key ("action", "account", "channelId", "type", "num").
    using Query = std::map<std::string, std::string>;
    using Handler = std::function<std::optional<Answer>(const Query&)>;

    AccountServer() {
        if (::listen(socket_.fd(), 16) != 0 || ::pipe(wake_) != 0)
            throw std::runtime_error("listen failed");
        // Started in the constructor body, when every member the thread uses is already
        // initialised.
        thread_ = std::thread([this] { Run(); });
    }
    ~AccountServer() {
        const char stop = 'x';
        // The byte makes the wake pipe readable, which ends the poll in Run or Serve. Joining next
        // means no client can be added to held_ while its sockets are being closed.
        [[maybe_unused]] auto n = ::write(wake_[1], &stop, 1);
        thread_.join();
        for (const Held& held : held_)
            ::close(held.client);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Scheme and host, the backend base address.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(socket_.port()); }

    void SetHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    // Every request so far, in arrival order.
    std::vector<Query> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int RequestCount() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(requests_.size());
    }
    // Answers every held request with `answer` (accepted when not given).
    void Release() { Release(Answer{200, R"({"code":0})"}); }
    void Release(const Answer& answer) {
        // Taking the list under the lock and replying outside it keeps slow sends from blocking
        // the server thread, and a second Release finds the list empty.
        std::vector<Held> held;
        {
            std::lock_guard lock(mutex_);
            held.swap(held_);
        }
        for (const Held& h : held)
            Reply(h.client, answer);
    }

private:
    struct Held {
        int client;
    };

    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // %2D becomes a hyphen. A percent sign without two characters after it is copied as it
            // stands.
            if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    }
    // GET /x?action=5&account=p HTTP/1.1 gives action=5 and account=p. A line without a query
    // gives an empty map, and a repeated key keeps its last value.
    static Query ParseQuery(const std::string& head) {
        Query query;
        const std::size_t start = head.find('?');
        const std::size_t end = head.find(' ', start == std::string::npos ? 0 : start);
        if (start == std::string::npos || end == std::string::npos)
            return query;
        const std::string text = head.substr(start + 1, end - start - 1);
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t amp = text.find('&', from);
            if (amp == std::string::npos)
                amp = text.size();
            const std::string pair = text.substr(from, amp - from);
            // Splitting before decoding keeps an encoded & or = inside a value from being taken
            // for a separator.
            const std::size_t eq = pair.find('=');
            if (eq != std::string::npos)
                query[Decode(pair.substr(0, eq))] = Decode(pair.substr(eq + 1));
            from = amp + 1;
        }
        return query;
    }
    static void Reply(int client, const Answer& answer) {
        const std::string raw = platform_test::LoopbackServer::Answer(
            answer.status, answer.status < 400 ? "OK" : "Error", answer.body);
        std::size_t sent = 0;
        while (sent < raw.size()) {
            // MSG_NOSIGNAL turns a client that has gone into a failed send instead of a SIGPIPE,
            // which would end the test process.
            const ssize_t n = ::send(client, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    void Run() {
        for (;;) {
            pollfd fds[2] = {{socket_.fd(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            // The stop byte is left unread, so it still ends this loop after it has cut short a
            // request in Serve.
            if (fds[1].revents != 0)
                return;
            const int client = ::accept(socket_.fd(), nullptr, nullptr);
            if (client >= 0)
                Serve(client);
        }
    }
    void Serve(int client) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            // The server going away ends a request still on its way in.
            pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            // A client that stays silent for two seconds is dropped as well, and its request is
            // not recorded.
            if (::poll(fds, 2, 2000) <= 0 || fds[1].revents != 0) {
                ::close(client);
                return;
            }
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        const Query query = ParseQuery(head.substr(0, head.find("\r\n")));
        std::optional<Answer> answer;
        {
            // The handler runs with the lock held, so it must not call Requests, RequestCount,
            // SetHandler or Release, which take the same non-recursive mutex. Recording before
            // replying means a client that has its answer is already counted.
            std::lock_guard lock(mutex_);
            requests_.push_back(query);
            answer =
                handler_ ? handler_(query) : std::optional<Answer>(Answer{200, R"({"code":0})"});
            // The socket stays open here; Release or the destructor closes it.
            if (!answer)
                held_.push_back({client});
        }
        if (answer)
            Reply(client, *answer);
    }

    platform_test::BoundSocket socket_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    Handler handler_;
    std::vector<Query> requests_;
    std::vector<Held> held_;
};

}  // namespace ad_test
