#include "engine/core/StackTrace.h"

// The compiled library (libboost_stacktrace_backtrace), not the header-only
// variant, so this builds with any compiler that finds the library.
#define BOOST_STACKTRACE_LINK
#include <dlfcn.h>
#include <unwind.h>
#include <boost/stacktrace/frame.hpp>

#include <array>

#include <fmt/format.h>

#include "engine/core/DemangledName.h"
#include "engine/core/ThrowRecorder.h"

namespace engine {
namespace {

struct Collector {
    void** out;
    std::size_t capacity;
    std::size_t count;
    int skip;
};

_Unwind_Reason_Code Collect(_Unwind_Context* context, void* data) {
    auto& c = *static_cast<Collector*>(data);
    const _Unwind_Ptr ip = _Unwind_GetIP(context);
    if (ip == 0 || c.count == c.capacity)
        return _URC_END_OF_STACK;
    if (c.skip > 0) {
        --c.skip;
        return _URC_NO_REASON;
    }
    c.out[c.count++] = reinterpret_cast<void*>(ip);
    return _URC_NO_REASON;
}

// Functions of libraries without debug information: their exported name.
std::string FunctionName(const void* pc) {
    std::string name = boost::stacktrace::frame(pc).name();
    if (!name.empty())
        return name;
    Dl_info info{};
    if (dladdr(pc, &info) != 0 && info.dli_sname != nullptr)
        return DemangledName::Demangle(info.dli_sname);
    return {};
}

std::vector<void*> Addresses(int skip) {
    std::array<void*, StackTrace::kMaxFrames> buffer{};
    const std::size_t count = StackTrace::CaptureAddresses(buffer.data(), buffer.size(), skip + 1);
    // Parentheses: braces would make a list of the two iterators.
    return std::vector<void*>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
}

// A function of this binary that is always linked in, as the probe for
// line tables.
[[gnu::noinline]] int LineTableProbe() {
    return 0;
}

}  // namespace

bool StackTrace::HasLineTables() {
    static const bool present =
        boost::stacktrace::frame(reinterpret_cast<const void*>(&LineTableProbe)).source_line() > 0;
    return present;
}

[[gnu::noinline]] std::size_t StackTrace::CaptureAddresses(void** out, std::size_t capacity,
                                                           int skip) noexcept {
    // The first frame the unwinder reports is this function's own.
    Collector collector{out, capacity, 0, skip + 1};
    _Unwind_Backtrace(&Collect, &collector);
    return collector.count;
}

std::vector<StackFrame> StackTrace::Symbolize(const std::vector<void*>& addresses) {
    std::vector<StackFrame> frames;
    frames.reserve(addresses.size());
    for (void* address : addresses) {
        // A return address: the call itself is the byte before.
        const void* pc = static_cast<const char*>(address) - 1;
        const std::string name = FunctionName(pc);
        if (name.empty())
            continue;
        DemangledName::Function parts = DemangledName::ParseFunction(name);
        const boost::stacktrace::frame frame(pc);
        StackFrame out;
        out.type = std::move(parts.type);
        out.method = std::move(parts.method);
        out.parameters = std::move(parts.parameters);
        out.line = static_cast<int>(frame.source_line());
        if (out.line > 0)
            out.file = frame.source_file();
        frames.push_back(std::move(out));
    }
    return frames;
}

std::vector<StackFrame> StackTrace::Current(int skip) {
    return Symbolize(Addresses(skip + 1));
}

std::vector<StackFrame> StackTrace::OfException(const std::exception_ptr& error) {
    std::vector<void*> thrown = ThrowRecorder::Find(error);
    if (thrown.empty())
        return {};
    const std::vector<void*> here = Addresses(1);
    std::size_t shared = 0;
    while (shared < thrown.size() && shared < here.size() &&
           thrown[thrown.size() - 1 - shared] == here[here.size() - 1 - shared])
        ++shared;
    // All of it shared: the exception is still on its way up this very stack
    // (std::terminate runs before unwinding), and every frame tells.
    if (shared < thrown.size())
        thrown.resize(thrown.size() - shared);
    return Symbolize(thrown);
}

std::string StackTrace::Format(const std::vector<StackFrame>& frames) {
    std::string out;
    for (const StackFrame& frame : frames) {
        if (!out.empty())
            out += '\n';
        if (!frame.type.empty())
            out += frame.type + '.';
        out += fmt::format("{} ({})", frame.method, fmt::join(frame.parameters, ", "));
        if (!frame.file.empty())
            out += fmt::format(" (at {}:{})", frame.file, frame.line);
    }
    if (!frames.empty() && !HasLineTables())
        out += fmt::format("\n{}", kNoLineTablesNote);
    return out;
}

}  // namespace engine
