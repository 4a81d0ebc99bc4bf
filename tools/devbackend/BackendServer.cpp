/*
 * Serves the backend's calls over HTTP. A route handler gathers the query into parameters, holds
 * back account checks that come too fast, calls the service method bound to its path, and writes
 * the answer and a log line. Handlers run on several worker threads at once and call the service
 * without a lock of their own; only the log is guarded here. Bind has to succeed before Listen,
 * which blocks its thread until Stop is called from another.
 */
#include "BackendServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/BackendState.h"

namespace devbackend {
namespace {

std::string Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills a local struct, where localtime would share a static one between the
    // workers.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Shown as JSON, so that every value reads back exactly, "&" and spaces included.
std::string ShowParams(const BackendService::Params& params) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        shown[key] = value;
    // One line, non-ASCII text left readable, and bytes that are not UTF-8 replaced, as dump would
    // otherwise throw on them.
    return shown.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Outside text in a log line: as a JSON string, control characters escaped.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool IsCodeCheck(const char* path, const BackendService::Params& params) {
    if (std::string_view(path) != BackendServer::kAccountPath)
        return false;
    // An account request without an action counts as a code check too.
    auto action = params.find("action");
    return action == params.end() ||
           action->second == std::to_string(BackendState::ACTION_CHECKACCOUNTSTATE) ||
           action->second == std::to_string(BackendState::ACTION_BINDACCOUNT);
}

}  // namespace

// The service and the log stream are borrowed: both must outlive the server, and the stream is not
// closed here.
BackendServer::BackendServer(BackendService& service, std::FILE* log)
    : service_(service), log_(log), server_(std::make_unique<httplib::Server>()) {
    // A stop waits for kept-alive connections to go idle: keep that short.
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(kClientSeconds);
    server_->set_write_timeout(kClientSeconds);
    // httplib takes ownership of the pool returned here and deletes it.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // Only SO_REUSEADDR: with SO_REUSEPORT a second instance would share the
    // port and the kernel would split requests between two databases.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Route(kUpdatePath, &BackendService::Update);
    Route(kTeamPath, &BackendService::TeamAction);
    Route(kAccountPath, &BackendService::AccountAction);
    // httplib calls this for a status of 400 or more, so requests for unknown paths are logged as
    // well.
    server_->set_error_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            Log(fmt::format("{} {} {} -> HTTP {}", Now(), Quoted(request.method),
                            Quoted(request.path), response.status));
        });
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
BackendServer::~BackendServer() = default;

void BackendServer::Route(const char* path, BackendService::Answer (BackendService::*endpoint)(
                                                const BackendService::Params&)) {
    // The handler keeps the path as a pointer, so it must outlive the server, as the class
    // constants do.
    server_->Get(path, [this, path, endpoint](const httplib::Request& request,
                                              httplib::Response& response) {
        BackendService::Params params;
        // A repeated key keeps its first value, as the game never repeats one.
        for (const auto& [key, value] : request.params)
            params.emplace(key, value);
        // The limiter is asked only about code checks, so other requests use up none of an
        // address's allowance.
        if (IsCodeCheck(path, params) && !codeChecks_.Allow(request.remote_addr)) {
            response.status = 429;
            response.set_content(R"({"code":-1,"msg":"too many requests"})",
                                 "application/json; charset=utf-8");
            Log(fmt::format("{} GET {} {} -> HTTP 429 for {}", Now(), path, ShowParams(params),
                            Quoted(request.remote_addr)));
            // Leaves before the service is called, so a refused request never reaches the store.
            return;
        }
        const BackendService::Answer answer = (service_.*endpoint)(params);
        response.status = answer.httpStatus;
        response.set_content(answer.body, "application/json; charset=utf-8");
        Log(fmt::format("{} GET {} {} -> code {}", Now(), path, ShowParams(params), answer.code));
    });
}

void BackendServer::Log(const std::string& line) {
    // One lock around text, newline and flush keeps lines of different workers from mixing.
    std::lock_guard lock(logMutex_);
    std::fputs(line.c_str(), log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

int BackendServer::Bind(const std::string& host, int port) {
    if (port == 0)
        return server_->bind_to_any_port(host);
    // bind_to_port only reports success, so the port is passed back to match the other branch.
    return server_->bind_to_port(host, port) ? port : -1;
}

bool BackendServer::Listen() {
    return server_->listen_after_bind();
}

void BackendServer::Stop() {
    server_->stop();
}

}  // namespace devbackend
