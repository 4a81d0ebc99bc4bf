#include "engine/core/EngineLog.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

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
    int nextId = 1;
    std::atomic<LogType> consoleLevel{LogType::Log};
    std::mutex consoleMutex;  // keeps lines from different threads whole
};

State& state() {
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
    if (type >= s.consoleLevel.load(std::memory_order_relaxed)) {
        std::lock_guard lock(s.consoleMutex);
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()),
                     message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(s.mutex);
        handlers = s.handlers;
    }
    for (const auto& e : *handlers) {
        e.handler(message, stackTrace, type);
    }
}

int EngineLog::AddHandler(Handler handler) {
    State& s = state();
    std::lock_guard lock(s.mutex);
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

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain != nullptr ? plain : mangled;
    std::free(plain);  // NOLINT: the demangler allocates with malloc
    return out;
}

}  // namespace

std::string EngineLog::Describe(const std::exception_ptr& error) {
    if (!error)
        return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return (type != nullptr ? demangle(type->name()) : std::string("unknown")) +
               ": (not a std::exception)";
    }
}

void EngineLog::ReportUncaught(const std::exception_ptr& error, std::string_view where) {
    const std::string message = Describe(error);
    Write(LogType::Exception, message, where);
    std::shared_ptr<const UncaughtList> handlers;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        handlers = s.uncaught;
    }
    for (const auto& e : *handlers) {
        e.handler(error, message, where);
    }
}

void EngineLog::SetConsoleLevel(LogType minimum) {
    state().consoleLevel.store(minimum);
}

LogType EngineLog::ConsoleLevel() {
    return state().consoleLevel.load();
}

}  // namespace engine
