#pragma once

#include <optional>
#include <string>
#include <vector>

namespace devbackend {

// Flags of shudu-backend.
struct BackendOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: a free port, printed at start
    std::string db = "shudu-backend.db";
    std::optional<std::string> seed;

    // nullopt (with a message on stderr, or the usage on stdout for --help).
    static std::optional<BackendOptions> Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace devbackend
