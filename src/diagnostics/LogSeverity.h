#pragma once

#include <cstdint>
#include <string_view>

// How serious a line of the engine log is, for the exception reporter.
enum class LogSeverity : std::int32_t {
    Log = 0,
    LogDebug = 1,
    LogInfo = 2,
    LogWarning = 3,
    LogAssert = 4,
    LogError = 5,
    LogException = 6,
};

// The enumerator's name ("LogException").
constexpr std::string_view ToString(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Log:
            return "Log";
        case LogSeverity::LogDebug:
            return "LogDebug";
        case LogSeverity::LogInfo:
            return "LogInfo";
        case LogSeverity::LogWarning:
            return "LogWarning";
        case LogSeverity::LogAssert:
            return "LogAssert";
        case LogSeverity::LogError:
            return "LogError";
        case LogSeverity::LogException:
            return "LogException";
    }
    return "Log";
}
