/*
 * Builds the texts of a crash report by plain string work on log messages and stack frames.
 * ParseLogMessage picks one of two patterns by severity and lets its helper fill a single result
 * in place, so a helper that stops early leaves what it has already set. FormatFrames writes each
 * source position in the "(at path:line)" form that Clean later looks for. Paths are searched in a
 * lowered copy and cut from the text itself, which keeps their letter case.
 */
#include "diagnostics/ExceptionReportText.h"

#include <exception>
#include <optional>

#include <fmt/format.h>

#include "diagnostics/NamedGroupRegex.h"

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// Returns a view into the argument, not a copy, so the result must not outlive the text it came
// from.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Scans once from left to right and never searches the inserted text again. The searched text must
// not be empty, since the position would then stop advancing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t start = 0;;) {
        const auto found = text.find(from, start);
        if (found == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, found - start)).append(to);
        start = found + from.size();
    }
}

// Paths and markers are matched without regard to letter case; ASCII only,
// so that positions stay those of the original text.
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A position that counts: found, and not at the very start.
bool Inside(std::size_t position) {
    return position != std::string_view::npos && position > 0;
}

std::string GroupText(const NamedGroupRegex::Match& match, std::string_view group) {
    return std::string(Trim(match.Group(group).value_or("")));
}

constexpr std::string_view kUnhandled = "Unhandled Exception:";
constexpr std::string_view kLuaTraceback = "stack traceback:";

// "Unhandled Exception: System.NullReferenceException: detail at A.b () …"
void ParseUnhandled(std::string_view message, ExceptionReportText::Parsed& out) {
    // Built once, on the first call. DotAll lets the detail run on over line feeds, so frames on
    // later lines are captured too.
    static const NamedGroupRegex pattern(
        R"(^Unhandled\s+Exception:\s*(?<exceptionName>\S+):\s*(?<exceptionDetail>.*))",
        NamedGroupRegex::Option::DotAll);
    const auto match = pattern.FirstMatch(message);
    if (!match)
        return;
    std::string name = GroupText(*match, "exceptionName");
    // Keeps the part after the last dot: "System.NullReferenceException" becomes
    // "NullReferenceException".
    if (const auto dot = name.rfind('.'); Inside(dot))
        name = name.substr(dot + 1);
    out.name = name;
    const std::string detail = GroupText(*match, "exceptionDetail");
    // The first " at " ends the reason and the later ones separate frames: "boom at A.b () at C.d
    // ()" gives the reason "boom" and the lines "A.b ()" and "C.d ()".
    if (const auto at = detail.find(" at "); Inside(at)) {
        out.reason = detail.substr(0, at);
        std::string frames = ReplaceAll(std::string_view(detail).substr(at + 3), " at ", "\n");
        frames = ReplaceAll(frames, "in <filename unknown>:0", "");
        frames = ReplaceAll(frames, "[0x00000]", "");
        // The line feed keeps the first added frame off the last line of the given trace.
        out.stackTrace += '\n';
        out.stackTrace += Trim(frames);
    } else {
        out.reason = detail;
    }
    // Only Lua errors that mention a script file go on; for them a traceback marker replaces the
    // reason set above.
    if (out.name != "LuaScriptException" || detail.find(".lua") == std::string::npos)
        return;
    if (const auto traceback = detail.find(kLuaTraceback); Inside(traceback)) {
        out.reason = detail.substr(0, traceback);
        // Puts each " [" on a new line, so " [C]: in f [C]: in g" becomes two frames; Trim then
        // removes the leading break.
        const std::string frames = ReplaceAll(
            std::string_view(detail).substr(traceback + kLuaTraceback.size()), " [", " \n[");
        out.stackTrace += '\n';
        out.stackTrace += Trim(frames);
    }
}

// "NullReferenceException: Object reference not set …"
void ParseTypeAndMessage(std::string_view message, ExceptionReportText::Parsed& out) {
    static const NamedGroupRegex pattern(R"(^(?<errorType>\S+):\s*(?<errorMessage>.*))",
                                         NamedGroupRegex::Option::DotAll);
    if (const auto match = pattern.FirstMatch(message)) {
        out.name = GroupText(*match, "errorType");
        out.reason = GroupText(*match, "errorMessage");
    }
}

// The file part of a frame: "(at path:line)", or nothing without a file.
std::string FileText(const engine::StackFrame& frame) {
    if (frame.file.empty() || AsciiLower(frame.file) == "unknown")
        return {};
    std::string path = ReplaceAll(frame.file, "\\", "/");
    const std::string lower = AsciiLower(path);
    auto assets = lower.find("/assets/");
    if (assets == std::string::npos)
        assets = lower.find("assets/");
    // A path that already starts with the folder is found at position 0 and stays whole.
    if (Inside(assets))
        path = path.substr(assets);
    return fmt::format("(at {}:{})", path, frame.line);
}

// Expects a trimmed line, as the prefix tests look at its very first character; letter case
// counts.
bool Dropped(std::string_view line) {
    return line.starts_with("System.Collections.Generic.") || line.starts_with("ShimEnumerator") ||
           line.starts_with("Bugly") || line.find("..ctor") != std::string_view::npos;
}

}  // namespace

ExceptionReportText::Parsed ExceptionReportText::ParseLogMessage(LogSeverity severity,
                                                                 std::string_view message,
                                                                 std::string stackTrace) {
    Parsed out;
    // Stored before any parsing, so the given trace survives an empty message, another severity or
    // a failed match.
    out.stackTrace = std::move(stackTrace);
    if (message.empty())
        return out;
    try {
        if (severity == LogSeverity::LogError && message.starts_with(kUnhandled)) {
            ParseUnhandled(message, out);
        } else if (severity == LogSeverity::LogException &&
                   message.find("Exception") != std::string_view::npos) {
            ParseTypeAndMessage(message, out);
        }
    } catch (const std::exception&) {
        // What was found so far stands.
    }
    return out;
}

std::string ExceptionReportText::FormatFrames(const std::vector<engine::StackFrame>& frames) {
    std::string out;
    for (const engine::StackFrame& frame : frames) {
        if (!frame.type.empty())
            out += frame.type + '.';
        out += frame.method;
        // Symbols carry parameter types only: each parameter is its type.
        if (frame.parameters.empty())
            out += " () ";
        else
            out += fmt::format(" ({}) ", fmt::join(frame.parameters, ", "));
        out += FileText(frame);
        out += '\n';
    }
    // An empty frame list gives an empty text, without the note.
    if (!frames.empty() && !engine::StackTrace::HasLineTables())
        out += fmt::format("{}\n", engine::StackTrace::kNoLineTablesNote);
    return out;
}

ExceptionReportText::Chosen ExceptionReportText::ChooseStackTrace(
    std::string given, const std::function<std::string()>& current) {
    if (!given.empty())
        return {std::move(given), true};
    // The call stack is taken only when no trace was given, and an unset function counts as an
    // empty text.
    std::string text = current ? current() : std::string();
    if (!text.empty())
        return {std::move(text), true};
    return {"Empty", false};
}

std::string ExceptionReportText::Clean(std::string_view stackTrace) {
    std::string out;
    // The bound includes the size so that a last line without a line feed is still read; for
    // "a\nb" start goes 0, 2, 4 and the loop ends.
    for (std::size_t start = 0; start <= stackTrace.size();) {
        auto end = stackTrace.find('\n', start);
        if (end == std::string_view::npos)
            end = stackTrace.size();
        const std::string_view line = Trim(stackTrace.substr(start, end - start));
        start = end + 1;
        if (line.empty() || Dropped(line))
            continue;
        const std::string lower = AsciiLower(line);
        const auto at = lower.find("(at");
        const auto assets = lower.find("/assets/");
        if (Inside(at) && Inside(assets)) {
            // The path is copied from the unreplaced line, which saves the colon before the line
            // number: "A:b () (at C:/p/Assets/x.cs:12)" becomes "A.b () (at /Assets/x.cs:12)".
            out += fmt::format("{}(at {}", ReplaceAll(line.substr(0, at), ":", "."),
                               line.substr(assets));
        } else {
            out += ReplaceAll(line, ":", ".");
        }
        out += '\n';
    }
    return out;
}
