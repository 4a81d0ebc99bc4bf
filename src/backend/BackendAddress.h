#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the game finds its backend (scheme and host, optionally a port and a
// path prefix): the --backend flag, else the environment variable
// SHUDU_BACKEND_URL, else the build's default (CMake SHUDU_BACKEND_URL, empty
// unless set). Empty means no backend: start-up then sends no request.
struct BackendAddress {
    BackendAddress() = delete;

    static constexpr const char* kEnvironmentVariable = "SHUDU_BACKEND_URL";

    static std::string BuildDefault();
    // The address in force; an unusable one is logged and gives none. The
    // refusal is also kept in `refusal`, for the log file, which opens later.
    static std::string Resolve(const std::optional<std::string>& flag);
    // http:// or https:// followed by a host, with no query, fragment or blank.
    static bool IsUsable(std::string_view address);

    // Why the last Resolve ran without a backend; empty when it did not refuse.
    inline static std::string refusal;
};
