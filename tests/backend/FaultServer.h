#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace backend_test {

// A loopback HTTP server that answers every request with one fault.
class FaultServer {
public:
    enum class Fault {
        NeverAnswers,  // takes the request and says nothing
        Status500,     // an error status with a record in the body
        Garbage,       // 200 with a body that is no JSON
        Null,          // 200 with the JSON literal null
        Huge,          // 200 with 100 MB of JSON, sent as it is read
        CutMidBody,    // a whole record, then the connection closes before the promised rest
        ByteByByte,    // a whole record, one byte every kByteDelay: done only after the time-out
    };
    static constexpr std::size_t kHugeBytes = 100u * 1024u * 1024u;
    static constexpr std::chrono::milliseconds kByteDelay{60};
    // A record that would replace the cache if a failed answer were taken for one.
    static constexpr std::string_view kRecord = R"({"code":1,"version":"99","adEnable":"1"})";

    explicit FaultServer(Fault fault) {
        server_.Get(".*", [this, fault](const httplib::Request&, httplib::Response& response) {
            ++requests_;
            Answer(fault, response);
        });
        // One request per connection, so stopping never waits for an idle one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("fault server: no port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }

private:
    void Answer(Fault fault, httplib::Response& response) {
        switch (fault) {
            case Fault::NeverAnswers: {
                std::unique_lock lock(mutex_);
                release_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
                response.status = 204;
                return;
            }
            case Fault::Status500:
                response.status = 500;
                response.set_content(std::string(kRecord), "application/json");
                return;
            case Fault::CutMidBody:
                // Twice the record's length is promised; after the record the
                // connection is dropped.
                response.set_content_provider(
                    kRecord.size() * 2, "application/json",
                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset >= kRecord.size())
                            return false;
                        return sink.write(kRecord.data() + offset, kRecord.size() - offset);
                    });
                return;
            case Fault::ByteByByte:
                response.set_content_provider(
                    kRecord.size(), "application/json",
                    [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        std::unique_lock lock(mutex_);
                        if (release_.wait_for(lock, kByteDelay, [this] { return released_; }))
                            return false;
                        lock.unlock();
                        return sink.write(kRecord.data() + offset, 1);
                    });
                return;
            case Fault::Garbage:
                response.set_content("<html>502 Bad Gateway\x01\xff", "text/html");
                return;
            case Fault::Null:
                response.set_content("null", "application/json");
                return;
            case Fault::Huge:
                response.set_content_provider(
                    kHugeBytes, "application/json",
                    [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        static const std::string chunk = [] {
                            std::string text(64 * 1024, ' ');
                            text.front() = '{';
                            return text;
                        }();
                        const std::size_t size = std::min(length, chunk.size());
                        // Only the first byte opens the object; the rest is blanks.
                        const char* data = offset == 0 ? chunk.data() : chunk.data() + 1;
                        return sink.write(data, std::min(size, chunk.size() - 1));
                    });
                return;
        }
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
};

}  // namespace backend_test
