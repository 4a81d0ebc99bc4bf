#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "BackendService.h"

namespace httplib {
class Server;
}

namespace devbackend {

// The endpoints on HTTP: GET only, parameters from the query string, one
// JSON object per answer. Each request is logged as one line with its
// decoded parameters and the answer's code.
class BackendServer {
public:
    static constexpr const char* kUpdatePath = "/backendNew/classes/action/update.act.php";
    static constexpr const char* kTeamPath = "/backendNew/classes/action/team.act.php";
    static constexpr const char* kAccountPath = "/backendNew/classes/action/account.act.php";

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
};

}  // namespace devbackend
