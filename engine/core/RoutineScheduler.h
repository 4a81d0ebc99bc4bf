#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Engine;
class MonoBehaviour;

enum class RoutineWait { None, NextFrame, Seconds, SecondsRealtime, Until, Operation, EndOfFrame };

// Engine-side state of one started routine.
struct RoutineTask {
    std::uint64_t id = 0;
    MonoBehaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost routine that is waiting
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    const std::function<bool()>* predicate = nullptr;  // lives in the waiting frame
    const AsyncOperation* operation = nullptr;         // kept alive by the waiting frame
    int suspendFrame = 0;
    std::uint64_t suspendEndOfFrame = 0;
    bool running = false;
    bool killed = false;
};

// Runs the routines of all behaviours: resumes them at their frame phases and
// frees them when they end, fail or are stopped. Frames are never freed while
// they run; a stop from inside takes effect when the routine next suspends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait.
    RoutineHandle Start(MonoBehaviour& owner, Routine routine);
    void Stop(MonoBehaviour& owner, RoutineHandle routine);
    void StopAll(MonoBehaviour& owner);

    // Frame phases: waits for the next frame, seconds, predicates and
    // operations; then, later in the frame, the end-of-frame waits.
    void ResumeWaiting();
    void ResumeEndOfFrame();

    // Called by the awaitables as a routine suspends.
    void Suspend(RoutineTask& task, std::coroutine_handle<> at, RoutineWait wait);

    std::size_t runningCount() const;
    // Real seconds until the soonest waiting routine resumes: 0 for one
    // that waits a frame, a predicate or an operation; infinite for none.
    double SecondsUntilDue() const;

private:
    bool ready(RoutineTask& task);
    void resume(RoutineTask& task);
    void finish(RoutineTask& task);
    void kill(RoutineTask& task);
    void compact();

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    int passing_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
