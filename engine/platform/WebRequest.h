#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
class WebRequestCore;
}

// The outcome of one GET request.
struct WebRequestResult {
    // Connected, the whole answer arrived, and the HTTP status is 2xx (a
    // file:// read has no status: it succeeds when the file was read).
    bool success = false;
    // The HTTP status of the (last, after redirects) answer; 0 when there was
    // none (file://, or no connection).
    long responseCode = 0;
    // The answer body, also when the status is an error.
    std::string text;
    // Empty on success. A transport failure gives curl's text and code, such
    // as "Failed to connect to 127.0.0.1 port 9 ... (curl error 7)"; an error
    // status gives the status line, such as "HTTP/1.1 404 Not Found".
    std::string error;
};

// Limits beside the total time-out, for networks that stall rather than fail.
// Zero leaves a limit off.
struct WebRequestLimits {
    // Seconds to get a connection (name lookup included).
    double connectSeconds = 0.0;
    // A transfer slower than this many bytes a second for `lowSpeedSeconds`
    // on end is given up: a server that stalls after its headers, or drips.
    long lowSpeedBytesPerSecond = 0;
    long lowSpeedSeconds = 0;
};

// A request in flight. Destroying or resetting the handle cancels the request:
// its callback then never runs. Move-only.
class WebRequestHandle {
public:
    WebRequestHandle() = default;
    ~WebRequestHandle() { Cancel(); }
    WebRequestHandle(WebRequestHandle&& other) noexcept;
    WebRequestHandle& operator=(WebRequestHandle&& other) noexcept;
    WebRequestHandle(const WebRequestHandle&) = delete;
    WebRequestHandle& operator=(const WebRequestHandle&) = delete;

    void Cancel();
    // True once the callback has been called (or is running), after Cancel,
    // when the service is gone, and for an empty handle.
    bool isDone() const;

private:
    friend class WebRequest;
    WebRequestHandle(std::weak_ptr<detail::WebRequestCore> core, uint64_t id)
        : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::WebRequestCore> core_;
    uint64_t id_ = 0;
};

// The engine's web request service: HTTP(S) GET requests and reads of files
// packaged with the game, on libcurl's multi interface. A file is named by a
// file:// URL or by a plain path (any text without "scheme://"; a relative
// one is taken from the working folder); a folder or a missing file is an
// error.
//
// Nothing happens between calls to Poll, which the engine makes once per
// frame: it moves every transfer on without waiting and runs the callbacks of
// the requests that ended, on the calling (main) thread. A callback never runs
// inside Get. Time-outs are measured in real time by the transfer itself, so a
// stopped game clock (time scale 0) neither pauses nor stretches them; a
// request whose time ran out between two polls fails at the next one.
//
// A file is read whole within one Poll: fine for the small files the game
// packages, not for large ones.
//
// Callbacks may start new requests and cancel others; they may even destroy
// the service, which cancels every request still open.
//
// Main thread only.
class WebRequest {
public:
    using Callback = std::function<void(const WebRequestResult&)>;

    WebRequest();
    // Cancels every open request; no callback runs.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // What one answer may hold in memory unless the caller asks for less.
    static constexpr size_t kMaxBodyBytes = 32u * 1024u * 1024u;

    // Starts a GET of `url`. `timeoutSeconds` bounds the whole request; 0 or
    // less means no limit. Redirects between http and https are followed;
    // other schemes than http, https and file fail with an error. A body
    // longer than `maxBodyBytes` (at most kMaxBodyBytes) ends the request as
    // an error. `limits` adds a connect time-out and a low-speed limit.
    [[nodiscard]] WebRequestHandle Get(std::string_view url, double timeoutSeconds,
                                       Callback callback, size_t maxBodyBytes = kMaxBodyBytes,
                                       const WebRequestLimits& limits = {});

    // Once per frame; never blocks.
    void Poll();

    // Requests whose callback has not run yet.
    int pendingCount() const;

    // "file://" followed by the absolute path, percent-encoded.
    static std::string FileUrl(std::string_view absolutePath);

private:
    std::shared_ptr<detail::WebRequestCore> core_;
};

}  // namespace engine
