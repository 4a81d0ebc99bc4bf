#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "diagnostics/IPyxLogger.h"

namespace log4cxx {
class Logger;
class Level;
}  // namespace log4cxx

// The logger behind VKLog, on Apache log4cxx, configured from the text
// resource "XML/Vorell". Before configuring, Init sets the global
// properties the configuration can use as ${Name}:
//   LogName   "Log-" + a number that grows by one each start (a file per start);
//   LogTimes  how many starts came before this one;
//   DataPath  the app's persistent data folder.
// The two counters are kept in the engine's preferences store (not saved
// here: they become durable with the store's next save).
//
// Without the resource (or with one the library cannot read) the logger
// stays silent. Any thread may log once Init has returned.
class PyxLogger final : public IPyxLogger {
public:
    static constexpr const char* kConfigPath = "XML/Vorell";
    static constexpr const char* kReleaseLogger = "Release";
    static constexpr const char* kEditorLogger = "Editor";
    static constexpr const char* kLogNameKey = "LogName";
    static constexpr const char* kLogTimesKey = "LogTimes";
    static constexpr const char* kDataPathProperty = "DataPath";
    static constexpr std::int32_t kFirstLogName = 100;
    // The configuration's file appender writes to ${DataPath}/Logs; that
    // many of the newest Log-*.log files there are kept at each start.
    static constexpr const char* kLogFolder = "Logs";
    static constexpr std::size_t kKeptLogFiles = 20;

    // Removes all but the `keep` newest Log-*.log files of `folder`; how many went.
    static int PruneLogFiles(const std::string& folder, std::size_t keep);

    // `inEditor` picks the logger "Editor" (a development host) instead of "Release".
    explicit PyxLogger(bool inEditor = false);
    ~PyxLogger() override;

    void Init() override;
    void Debug(std::string_view message) override;
    void Info(std::string_view message) override;
    void Warn(std::string_view message) override;
    void Error(std::string_view message) override;
    void Debug(std::string_view message, const std::exception& t) override;
    void Info(std::string_view message, const std::exception& t) override;
    void Warn(std::string_view message, const std::exception& t) override;
    void Error(std::string_view message, const std::exception& t) override;
    void DebugFormat(std::string_view formatted) override;
    void InfoFormat(std::string_view formatted) override;
    void WarnFormat(std::string_view formatted) override;
    void ErrorFormat(std::string_view formatted) override;

    // Whether Init found and applied the configuration.
    bool configured() const { return log != nullptr; }

    // The counters as this start read them.
    inline static std::int32_t logName = 0;
    inline static std::int32_t logTimes = 0;

private:
    void Write(const std::shared_ptr<log4cxx::Level>& level, std::string_view message);
    void Write(const std::shared_ptr<log4cxx::Level>& level, std::string_view message,
               const std::exception& t);
    void SetGlobalProperties();
    void ReplayEarlyLines();
    void CheckLogFolder();

    bool inEditor_;
    std::shared_ptr<log4cxx::Logger> log;
};
