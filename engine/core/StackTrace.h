#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace engine {

// One function on a call stack, innermost first in a trace.
struct StackFrame {
    // The enclosing class or namespace (short name, no template arguments);
    // empty at global scope.
    std::string type;
    std::string method;
    // Parameter types. C++ symbols carry no parameter names.
    std::vector<std::string> parameters;
    // Where debug information exists; else empty and 0.
    std::string file;
    int line = 0;
};

// Call stacks of this process, as frames with the function's parts and, where
// the binary has debug information, its file and line. Symbols come from
// Boost.Stacktrace over GCC's libbacktrace, which reads the DWARF of the
// running binary itself (no helper process); functions of libraries without
// debug information keep their exported names. Any thread.
class StackTrace {
public:
    static constexpr std::size_t kMaxFrames = 64;

    // The caller's stack; `skip` more frames above the caller left out.
    static std::vector<StackFrame> Current(int skip = 0);

    // Where `error` was thrown, from the throwing function outwards. Once it
    // has been caught, the frames it shares with the caller's stack (below
    // the catching function) are left out. Empty for an exception not thrown
    // with `throw` (std::make_exception_ptr), one that is not a
    // std::exception, or one whose record has made room for newer throws.
    static std::vector<StackFrame> OfException(const std::exception_ptr& error);

    // One line a frame: "Type.method (parameters) (at file:line)"; then
    // kNoLineTablesNote when there are frames but no line tables.
    static std::string Format(const std::vector<StackFrame>& frames);

    // The return addresses of the caller's stack, innermost first; `skip`
    // more frames above the caller left out. Allocates nothing: the throw
    // hook takes them while an exception is being thrown.
    static std::size_t CaptureAddresses(void** out, std::size_t capacity, int skip) noexcept;

    static std::vector<StackFrame> Symbolize(const std::vector<void*>& addresses);

    // Whether this program's own code can be placed at file:line: its binary
    // carries line tables, or names a separate debug file that is installed
    // (a debug link, or /usr/lib/debug/.build-id/ for its build id).
    static bool HasLineTables();

    // Closes a trace of a program without line tables, so that a report
    // without places says why instead of looking complete.
    static constexpr const char* kNoLineTablesNote =
        "(no file:line: this build carries no line tables)";
};

}  // namespace engine
