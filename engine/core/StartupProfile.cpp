/*
 * Collects named moments and summed phase times in one static profile and writes them to a file
 * once. Every entry point depends on the same on() test, so without a file name in the
 * environment, or after Finish, new marks and scopes record nothing.
 */
#include "engine/core/StartupProfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

struct Phase {
    std::string name;
    Clock::duration total{};
    int count = 0;
};

struct Profile {
    const char* file = std::getenv("SHUDU_STARTUP_PROFILE");
    bool finished = false;
    std::vector<std::pair<std::string, Clock::time_point>> marks;
    std::vector<Phase> phases;

    bool on() const { return file != nullptr && *file != '\0' && !finished; }
};

Profile& profile() {
    static Profile p;
    return p;
}

long long nanos(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

}  // namespace

bool StartupProfile::Enabled() {
    return profile().on();
}

void StartupProfile::Mark(std::string_view name) {
    Profile& p = profile();
    if (p.on())
        p.marks.emplace_back(std::string(name), Clock::now());
}

void StartupProfile::Finish() {
    Profile& p = profile();
    if (!p.on())
        return;
    // Set before the file is opened, so a failed open is not tried again.
    p.finished = true;
    std::FILE* out = std::fopen(p.file, "w");
    if (out == nullptr)
        return;
    for (const auto& [name, at] : p.marks)
        std::fprintf(out, "mark %s %lld\n", name.c_str(), nanos(at.time_since_epoch()));
    for (const Phase& phase : p.phases)
        std::fprintf(out, "phase %s %lld %d\n", phase.name.c_str(), nanos(phase.total),
                     phase.count);
    std::fclose(out);
}

// Whether to measure is decided here, once per scope. The name is kept as a view, so its text must
// outlive the scope.
StartupProfile::Scope::Scope(std::string_view phase) : phase_(phase), on_(profile().on()) {
    if (on_)
        start_ = Clock::now();
}

StartupProfile::Scope::~Scope() {
    if (!on_)
        return;
    const Clock::duration spent = Clock::now() - start_;
    Profile& p = profile();
    // Runs are merged by name: 2 ms and then 3 ms become one phase of 5 ms with count 2.
    for (Phase& phase : p.phases) {
        if (phase.name == phase_) {
            phase.total += spent;
            ++phase.count;
            return;
        }
    }
    p.phases.push_back({std::string(phase_), spent, 1});
}

}  // namespace engine
