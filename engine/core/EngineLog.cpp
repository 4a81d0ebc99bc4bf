#include "engine/core/EngineLog.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    EngineLog::Handler handler;
};
using HandlerList = std::vector<Entry>;

struct State {
    std::mutex mutex;  // guards the list pointer and id counter, never held while calling out
    std::shared_ptr<const HandlerList> handlers = std::make_shared<HandlerList>();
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
        case LogType::Log: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Exception: return "exception";
    }
    return "?";
}

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    State& s = state();
    if (type >= s.consoleLevel.load(std::memory_order_relaxed)) {
        std::lock_guard lock(s.consoleMutex);
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(s.mutex);
        handlers = s.handlers;
    }
    for (const Entry& e : *handlers) {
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
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    s.handlers = std::move(next);
}

void EngineLog::SetConsoleLevel(LogType minimum) { state().consoleLevel.store(minimum); }

LogType EngineLog::ConsoleLevel() { return state().consoleLevel.load(); }

}  // namespace engine
