#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EngineLog.h"

namespace testing_support {

// Records every engine log line written while it lives, and keeps them off
// the console so expected errors do not clutter test output.
class LogCapture {
public:
    struct Line {
        engine::LogType type;
        std::string message;
    };

    LogCapture() : previousLevel_(engine::EngineLog::ConsoleLevel()) {
        engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
        id_ = engine::EngineLog::AddHandler(
            [this](std::string_view m, std::string_view, engine::LogType t) {
                std::lock_guard lock(mutex_);
                lines_.push_back({t, std::string(m)});
            });
    }
    ~LogCapture() {
        engine::EngineLog::RemoveHandler(id_);
        engine::EngineLog::SetConsoleLevel(previousLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (const Line& l : lines()) {
            if (l.type == type)
                out.push_back(l.message);
        }
        return out;
    }
    bool contains(const std::string& text) const {
        for (const Line& l : lines()) {
            if (l.message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    engine::LogType previousLevel_;
    int id_ = 0;
};

}  // namespace testing_support
