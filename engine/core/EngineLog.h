#pragma once

#include <functional>
#include <string_view>

namespace engine {

// Severity of an engine log line, ordered from least to most severe.
enum class LogType { Log, Warning, Error, Assert, Exception };

const char* ToString(LogType type);

// The engine's own log. Any thread may write to it; handlers run on the
// writing thread, after the line has gone to the console.
class EngineLog {
public:
    using Handler = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveHandler. Handlers added or removed while a line
    // is being delivered take effect from the next line.
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);

    // Lines below this severity are not printed to stderr (handlers still get them).
    static void SetConsoleLevel(LogType minimum);
    static LogType ConsoleLevel();
};

// Short forms in the style of the engine the game was written for.
struct Debug {
    static void Log(std::string_view message) { EngineLog::Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { EngineLog::Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { EngineLog::Write(LogType::Error, message); }
    static void LogException(std::string_view message, std::string_view stackTrace = {}) {
        EngineLog::Write(LogType::Exception, message, stackTrace);
    }
};

}  // namespace engine
