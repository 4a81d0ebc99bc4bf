#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Severity of an engine log line, ordered from least to most severe.
enum class LogType { Log, Warning, Error, Assert, Exception };

const char* ToString(LogType type);

// The engine's own log. Any thread may write to it; handlers run on the
// writing thread, after the line has gone to the console.
class EngineLog {
public:
    using Handler =
        std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveHandler. Handlers added or removed while a line
    // is being delivered take effect from the next line.
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);

    // Warnings and errors written before the first call (at most kEarlyLines,
    // the first ones), handed over once, so that the log file opened later
    // in the start still shows what went wrong before it (a damaged
    // preferences file, for one). From then on nothing is kept.
    static constexpr std::size_t kEarlyLines = 100;
    struct EarlyLine {
        LogType type;
        std::string message;
    };
    static std::vector<EarlyLine> TakeEarlyLines();

    // Lines below this severity are not printed to stderr (handlers still get them).
    static void SetConsoleLevel(LogType minimum);
    static LogType ConsoleLevel();

    // Notification of exceptions that no code of the game caught: the engine
    // catches what a component callback, a routine or a delayed call throws,
    // reports it here and goes on with the frame; std::terminate reports here
    // before the process ends (TerminateHandler). Handlers run on the
    // reporting thread, after the Exception line has been written and its
    // line handlers have run, with that line's message and stack text. A
    // handler that throws is logged and the others still run.
    using UncaughtHandler = std::function<void(
        const std::exception_ptr& error, std::string_view message, std::string_view stackTrace)>;
    static int AddUncaughtHandler(UncaughtHandler handler);
    static void RemoveUncaughtHandler(int id);

    // Writes "<exception type>: <what()>" as an Exception line, then notifies
    // the uncaught handlers. The stack text is where the exception was thrown
    // (StackTrace::OfException; the current stack when that is unknown), one
    // frame a line, then `where` (the callback that threw).
    static void ReportUncaught(const std::exception_ptr& error, std::string_view where);

    // "<exception type>: <what()>", the type demangled (ExceptionObject).
    static std::string Describe(const std::exception_ptr& error);
};

// Short forms in the style of the engine the game was written for.
struct Debug {
    static void Log(std::string_view message) { EngineLog::Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) {
        EngineLog::Write(LogType::Warning, message);
    }
    static void LogError(std::string_view message) { EngineLog::Write(LogType::Error, message); }
    static void LogException(std::string_view message, std::string_view stackTrace = {}) {
        EngineLog::Write(LogType::Exception, message, stackTrace);
    }
};

}  // namespace engine
