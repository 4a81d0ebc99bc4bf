/*
 * Writes log lines to stderr, holds back early warnings for a log file opened later, and passes
 * every line to the registered handlers. All functions share one process-wide state, with separate
 * mutexes for the handler lists, the console and the early lines. A handler list is never edited
 * in place: adding or removing builds a new list and swaps the pointer, so a writer takes the
 * pointer under the lock and calls out without it. ReportUncaught sends an exception through Write
 * first and then notifies a second list of handlers.
 */
#include "engine/core/EngineLog.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/ExceptionObject.h"
#include "engine/core/StackTrace.h"

namespace engine {
namespace {

template <class H>
struct Entry {
    int id;
    H handler;
};
using HandlerList = std::vector<Entry<EngineLog::Handler>>;
using UncaughtList = std::vector<Entry<EngineLog::UncaughtHandler>>;

struct State {
    std::mutex mutex;  // guards the list pointers and id counter, never held while calling out
    std::shared_ptr<const HandlerList> handlers = std::make_shared<HandlerList>();
    std::shared_ptr<const UncaughtList> uncaught = std::make_shared<UncaughtList>();
    // One counter serves both lists, so an id from one never matches an entry of the other.
    int nextId = 1;
    std::atomic<LogType> consoleLevel{LogType::Log};
    std::mutex consoleMutex;  // keeps lines from different threads whole
    std::mutex earlyMutex;
    bool keepEarly = true;  // until TakeEarlyLines
    std::vector<EngineLog::EarlyLine> early;
};

State& state() {
    // Built on first use, which the language makes thread-safe, so code that logs during static
    // initialisation finds it ready.
    static State s;
    return s;
}

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Exception:
            return "exception";
    }
    return "?";
}

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    State& s = state();
    // Relies on the declaration order of LogType. With the level at Error, a Warning skips the
    // console but still goes through the two steps below.
    if (type >= s.consoleLevel.load(std::memory_order_relaxed)) {
        std::lock_guard lock(s.consoleMutex);
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()),
                     message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    if (type >= LogType::Warning) {
        std::lock_guard lock(s.earlyMutex);
        if (s.keepEarly && s.early.size() < kEarlyLines)
            s.early.push_back({type, std::string(message)});
    }
    std::shared_ptr<const HandlerList> handlers;
    {
        // Copying the pointer keeps this list alive through the loop, even if a handler removes
        // itself. With the lock released, a handler may also log or add handlers without a
        // deadlock.
        std::lock_guard lock(s.mutex);
        handlers = s.handlers;
    }
    for (const auto& e : *handlers) {
        e.handler(message, stackTrace, type);
    }
}

std::vector<EngineLog::EarlyLine> EngineLog::TakeEarlyLines() {
    State& s = state();
    std::lock_guard lock(s.earlyMutex);
    // Cleared under the same lock that guards the hand-over, so no line can be kept after it. A
    // second call returns an empty list.
    s.keepEarly = false;
    return std::exchange(s.early, {});
}

int EngineLog::AddHandler(Handler handler) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Other threads may be walking the present list, so the change goes into a copy.
    auto next = std::make_shared<HandlerList>(*s.handlers);
    int id = s.nextId++;
    next->push_back({id, std::move(handler)});
    s.handlers = std::move(next);
    return id;
}

void EngineLog::RemoveHandler(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<HandlerList>(*s.handlers);
    std::erase_if(*next, [id](const auto& e) { return e.id == id; });
    s.handlers = std::move(next);
}

int EngineLog::AddUncaughtHandler(UncaughtHandler handler) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<UncaughtList>(*s.uncaught);
    int id = s.nextId++;
    next->push_back({id, std::move(handler)});
    s.uncaught = std::move(next);
    return id;
}

void EngineLog::RemoveUncaughtHandler(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<UncaughtList>(*s.uncaught);
    std::erase_if(*next, [id](const auto& e) { return e.id == id; });
    s.uncaught = std::move(next);
}

std::string EngineLog::Describe(const std::exception_ptr& error) {
    return ExceptionObject::Describe(error);
}

namespace {

// Where the exception was thrown, else where it is being reported from;
// then `where`.
std::string UncaughtStackText(const std::exception_ptr& error, std::string_view where) {
    std::vector<StackFrame> frames = StackTrace::OfException(error);
    if (frames.empty())
        frames = StackTrace::Current(2);
    std::string text = StackTrace::Format(frames);
    // The newline goes only between two parts that both have text.
    if (!where.empty()) {
        if (!text.empty())
            text += '\n';
        text += where;
    }
    return text;
}

}  // namespace

void EngineLog::ReportUncaught(const std::exception_ptr& error, std::string_view where) {
    const std::string message = Describe(error);
    const std::string stackTrace = UncaughtStackText(error, where);
    // The uncaught list is read after this call, so a handler registered by a line handler during
    // it is already notified of this error.
    Write(LogType::Exception, message, stackTrace);
    std::shared_ptr<const UncaughtList> handlers;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        handlers = s.uncaught;
    }
    for (const auto& e : *handlers) {
        // One failing handler must not keep the others from hearing of it.
        try {
            e.handler(error, message, stackTrace);
        } catch (...) {
            // Uses Write and not ReportUncaught, so a handler that fails every time cannot start
            // an endless recursion.
            Write(LogType::Error,
                  "An uncaught-exception handler failed: " + Describe(std::current_exception()));
        }
    }
}

void EngineLog::SetConsoleLevel(LogType minimum) {
    state().consoleLevel.store(minimum);
}

LogType EngineLog::ConsoleLevel() {
    return state().consoleLevel.load();
}

}  // namespace engine
