// shudu-backend: the development backend. Opens (or makes) the database,
// writes the seed into it, serves until SIGINT or SIGTERM.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "BackendOptions.h"
#include "BackendServer.h"
#include "BackendService.h"
#include "BackendStore.h"

namespace {

bool LoadSeed(devbackend::BackendStore& store, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "shudu-backend: cannot read the seed %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (seed.is_discarded()) {
        std::fprintf(stderr, "shudu-backend: the seed %s is no JSON\n", path.c_str());
        return false;
    }
    std::string error;
    if (!store.LoadSeed(seed, error)) {
        std::fprintf(stderr, "shudu-backend: seed %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Every error SQLite meets, with its code, on one escaped line.
void LogSqliteError(void*, int code, const char* message) {
    const std::string text = message != nullptr ? message : "";
    std::fprintf(stderr, "shudu-backend: SQLite error %d: %s\n", code,
                 nlohmann::json(text)
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                     .c_str());
}

}  // namespace

int main(int argc, char** argv) {
    sqlite3_config(SQLITE_CONFIG_LOG, &LogSqliteError, nullptr);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = devbackend::BackendOptions::Parse(args);
    if (!options)
        return args.size() == 1 && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;

    std::string error;
    auto store = devbackend::BackendStore::Open(options->db, error);
    if (!store) {
        std::fprintf(stderr, "shudu-backend: cannot open %s: %s\n", options->db.c_str(),
                     error.c_str());
        return 1;
    }
    if (options->seed && !LoadSeed(*store, *options->seed))
        return 1;

    // The signals are taken by one thread with sigwait, so stopping the
    // server never happens inside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devbackend::BackendService service(*store);
    devbackend::BackendServer server(service, stdout);
    const int port = server.Bind(options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "shudu-backend: cannot listen on %s port %d (in use?)\n",
                     options->host.c_str(), options->port);
        return 1;
    }
    std::printf("shudu-backend: listening on http://%s:%d\n", options->host.c_str(), port);
    std::fflush(stdout);

    std::atomic<bool> listening{true};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A stop that comes before the server runs is lost: repeat it.
        while (listening) {
            server.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool served = server.Listen();
    listening = false;
    // Listen ends through Stop; should it end otherwise, the stopper is
    // woken with a signal of its own.
    if (!served)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    std::printf("shudu-backend: stopped\n");
    return served ? 0 : 1;
}
