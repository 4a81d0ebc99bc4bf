#pragma once

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "diagnostics/IPyxLogger.h"

// The one entry point for the system's log lines. Until a logger is
// installed with Init, lines go to the engine log.
class VKLog {
public:
    static VKLog& log();
    static VKLog& Instance() { return log(); }
    static VKLog& GetInstance() { return log(); }

    // Installs the logger for the rest of the process and calls its Init.
    void Init(std::unique_ptr<IPyxLogger> logger);
    bool HasLogger() const { return _logImpl != nullptr; }

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);
    static void Debug(std::string_view message, const std::exception& t);
    static void Info(std::string_view message, const std::exception& t);
    static void Warn(std::string_view message, const std::exception& t);
    static void Error(std::string_view message, const std::exception& t);

    // "{0}"-style composite formats, filled positionally.
    template <typename... Args>
    static void DebugFormat(std::string_view format, const Args&... args) {
        log().debugFormatted(Format(format, fmt::make_format_args(args...)));
    }
    template <typename... Args>
    static void InfoFormat(std::string_view format, const Args&... args) {
        log().infoFormatted(Format(format, fmt::make_format_args(args...)));
    }
    template <typename... Args>
    static void WarnFormat(std::string_view format, const Args&... args) {
        log().warnFormatted(Format(format, fmt::make_format_args(args...)));
    }
    template <typename... Args>
    static void ErrorFormat(std::string_view format, const Args&... args) {
        log().errorFormatted(Format(format, fmt::make_format_args(args...)));
    }

    // A format that does not match its arguments is logged as it stands
    // rather than lost.
    static std::string Format(std::string_view format, fmt::format_args args);

private:
    VKLog() = default;
    void debugFormatted(std::string_view text);
    void infoFormatted(std::string_view text);
    void warnFormatted(std::string_view text);
    void errorFormatted(std::string_view text);

    std::unique_ptr<IPyxLogger> _logImpl;
};
