#pragma once

#include <functional>

namespace engine {

// What a game does on every pointer click of a stock Button or Toggle (the
// click sound): one hook for the whole process, set once at start-up. Empty
// until set; then a click does nothing more than press.
class ClickHook {
public:
    ClickHook() = delete;

    static void Set(std::function<void()> hook);
    // Runs the hook when one is set.
    static void Raise();
};

}  // namespace engine
