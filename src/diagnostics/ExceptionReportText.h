#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/LogSeverity.h"
#include "engine/core/StackTrace.h"

// The texts of a crash report, by the conventions of the Bugly crash agent
// that the crash service's reports follow: what a log message says of its
// exception, how frames are written and how a stack trace is cleaned.
// Pure functions of their arguments; any thread.
class ExceptionReportText {
public:
    // What a message of the engine log says of its exception. Empty texts
    // where it says nothing.
    struct Parsed {
        std::string name;
        std::string reason;
        // The given stack trace, with frames the message held appended.
        std::string stackTrace;
    };

    // An error line "Unhandled Exception: Type: detail" (frames after " at "
    // in the detail, or a Lua traceback), or an exception line
    // "Type: message" that contains "Exception". Patterns that fail part-way
    // keep what they found.
    static Parsed ParseLogMessage(LogSeverity severity, std::string_view message,
                                  std::string stackTrace);

    // One line a frame, innermost first, each ending in a line feed:
    // "Type.method (paramType, …) (at path:line)"; the path from "/assets/"
    // on when it has one. A program without line tables closes the list with
    // engine::StackTrace::kNoLineTablesNote.
    static std::string FormatFrames(const std::vector<engine::StackFrame>& frames);

    // The stack trace a report starts from: `given`, else `current()` (the
    // current call stack), else "Empty", which is not to be cleaned.
    struct Chosen {
        std::string text;
        bool clean = true;
    };
    static Chosen ChooseStackTrace(std::string given, const std::function<std::string()>& current);

    // Blank lines and lines of collections, constructors and the crash agent
    // dropped; each line trimmed, ":" turned into "." before any "(at", the
    // path kept from "/assets/" on; every line ends in a line feed.
    static std::string Clean(std::string_view stackTrace);
};
