#pragma once

#include <chrono>
#include <string_view>

namespace engine {

// Where start-up spends its time, for the benchmark report. Off unless the
// environment names a file in SHUDU_STARTUP_PROFILE; then moments of start-up
// are noted (Mark), the time spent in named phases is summed (Scope, which
// may run many times), and Finish writes both to that file, one line each:
//   mark NAME NS          NS: CLOCK_MONOTONIC nanoseconds at that moment
//   phase NAME NS COUNT   NS: the time spent in it, over COUNT runs
// Nothing of it reaches the game's logs. Main thread only.
class StartupProfile {
public:
    static bool Enabled();
    static void Mark(std::string_view name);
    // Written once; later calls do nothing.
    static void Finish();

    class Scope {
    public:
        explicit Scope(std::string_view phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view phase_;
        std::chrono::steady_clock::time_point start_;
        bool on_ = false;
    };
};

}  // namespace engine
