#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "BackendService.h"
#include "RateLimiter.h"

namespace httplib {
class Server;
}

namespace devbackend {

// The endpoints on HTTP: GET only, parameters from the query string, one
// JSON object per answer. Each request is logged as one line with its
// decoded parameters and the answer's code, outside text escaped. A port in
// use is refused; slow clients time out; account checks and binds are
// limited per client address.
class BackendServer {
public:
    static constexpr const char* kUpdatePath = "/backendNew/classes/action/update.act.php";
    static constexpr const char* kTeamPath = "/backendNew/classes/action/team.act.php";
    static constexpr const char* kAccountPath = "/backendNew/classes/action/account.act.php";
    // Worker threads, and seconds a client may take to send or read.
    static constexpr int kWorkers = 64;
    static constexpr int kClientSeconds = 2;
    // Account checks and binds (invitation codes) per second per address.
    static constexpr double kCodeChecksPerSecond = 3;
    static constexpr double kCodeCheckBurst = 6;

    BackendServer(BackendService& service, std::FILE* log);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // The port bound (a free one for port 0), or -1 when it cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when it could not serve.
    bool Listen();
    // From any thread.
    void Stop();

private:
    void Route(const char* path,
               BackendService::Answer (BackendService::*endpoint)(const BackendService::Params&));
    void Log(const std::string& line);

    BackendService& service_;
    std::FILE* log_;
    std::mutex logMutex_;
    std::unique_ptr<httplib::Server> server_;
    RateLimiter codeChecks_{kCodeChecksPerSecond, kCodeCheckBurst};
};

}  // namespace devbackend
