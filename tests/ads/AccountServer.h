#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const Answer answer = Serve(request);
            response.status = answer.status;
            response.set_content(answer.body, "text/plain");
        });
        // One request per connection, so stopping never waits for an idle one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("account server: no port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AccountServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Scheme and host, the backend base address.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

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
    void Release() { Release(Answer{}); }
    void Release(const Answer& answer) {
        {
            std::lock_guard lock(mutex_);
            releasedAnswer_ = answer;
            ++releases_;
        }
        released_.notify_all();
    }

private:
    // Runs on the server's threads: records the request, then answers it
    // as the handler says, or once released.
    Answer Serve(const httplib::Request& request) {
        Query query;
        for (const auto& [key, value] : request.params)
            query[key] = value;
        std::unique_lock lock(mutex_);
        requests_.push_back(query);
        if (std::optional<Answer> answer = handler_ ? handler_(query) : Answer{})
            return *answer;
        const std::uint64_t heldAt = releases_;
        released_.wait(lock, [&] { return releases_ != heldAt || stopping_; });
        return stopping_ ? Answer{503, "stopping"} : releasedAnswer_;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    Handler handler_;
    std::vector<Query> requests_;
    std::uint64_t releases_ = 0;
    Answer releasedAnswer_;
    bool stopping_ = false;
};

}  // namespace ad_test
