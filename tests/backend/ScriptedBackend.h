#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace backend_test {

// A loopback backend that answers each endpoint with a body the test chose,
// whatever it was asked, as a backend that lies or sends odd kinds would.
// Endpoints are named by the last part of the path ("update", "team",
// "account"); one without a body answers 404. Every request target is kept.
class ScriptedBackend {
public:
    explicit ScriptedBackend(std::map<std::string, std::string> bodies)
        : bodies_(std::move(bodies)) {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            for (const auto& [endpoint, body] : bodies_) {
                if (request.path.find("/" + endpoint + ".act.php") != std::string::npos) {
                    response.set_content(body, "application/json");
                    return;
                }
            }
            response.status = 404;
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("scripted backend: no port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedBackend() {
        server_.stop();
        thread_.join();
    }
    ScriptedBackend(const ScriptedBackend&) = delete;
    ScriptedBackend& operator=(const ScriptedBackend&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    std::map<std::string, std::string> bodies_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

}  // namespace backend_test
