/*
 * Drives started coroutines from frame to frame. Start wraps a routine in a heap-allocated task
 * and runs it to its first wait; each wait records through Suspend where and why it stopped, and
 * the two frame passes use that record to decide whom to resume. Stopping, failing and ending all
 * lead to finish, which frees the coroutine frame but leaves an empty task in the list. Those
 * entries are erased only by compact, outside any pass, because the passes walk the list by index
 * while routines may start or stop others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
namespace {

// Frame times are sums of floats; this keeps 10 steps of 0.1 s from missing 1 s.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks_) {
        if (task->root)
            task->root.destroy();
    }
}

// Takes the frame out of the Routine, so the task owns it from here on. All fields and the owner's
// count are set before the first resume, since the body may already suspend, end or stop itself
// there. A routine that ends in that first run still yields a non-empty handle.
RoutineHandle RoutineScheduler::Start(MonoBehaviour& owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root)
        return {};
    auto owned = std::make_unique<RoutineTask>();
    RoutineTask& task = *owned;
    task.id = nextId_++;
    task.owner = &owner;
    task.root = root;
    task.resumePoint = root;
    root.promise().task = &task;
    tasks_.push_back(std::move(owned));
    ++owner.routineCount_;
    const RoutineHandle handle{task.id};
    resume(task);
    return handle;
}

// The owner must match too, so another behaviour's handle has no effect. Finished tasks have their
// owner cleared and no longer match.
void RoutineScheduler::Stop(MonoBehaviour& owner, RoutineHandle routine) {
    if (!routine || owner.routineCount_ == 0)
        return;
    for (auto& task : tasks_) {
        if (task->id == routine.id && task->owner == &owner)
            kill(*task);
    }
}

void RoutineScheduler::StopAll(MonoBehaviour& owner) {
    if (owner.routineCount_ == 0)
        return;
    for (auto& task : tasks_) {
        if (task->owner == &owner)
            kill(*task);
    }
}

void RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> at, RoutineWait wait) {
    task.resumePoint = at;
    task.wait = wait;
    task.suspendFrame = engine_.clock().frameCount();
    // A wait begun during pass 5 stores 5 and is due in pass 6; one begun before it stores 4 and
    // is due in pass 5.
    task.suspendEndOfFrame = endOfFramePass_;
}

void RoutineScheduler::ResumeWaiting() {
    ++passing_;
    // Routines started during the pass land beyond this count and have already run to their first
    // wait. Growth of the vector moves only the pointers, so the task references stay valid.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.root || task.running || task.killed)
            continue;
        if (task.wait == RoutineWait::None || task.wait == RoutineWait::EndOfFrame)
            continue;
        if (ready(task))
            resume(task);
    }
    --passing_;
    compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++endOfFramePass_;
    ++passing_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.root || task.running || task.killed || task.wait != RoutineWait::EndOfFrame)
            continue;
        if (task.suspendEndOfFrame < endOfFramePass_)
            resume(task);
    }
    --passing_;
    compact();
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->killed; }));
}

// A single frame-bound wait settles the answer at 0. Otherwise the smallest timed wait wins: a
// realtime wait until 12.0 at unscaled time 11.5 gives 0.5, and an overdue one gives 0, not a
// negative number.
double RoutineScheduler::SecondsUntilDue() const {
    const FrameClock& clock = engine_.clock();
    double due = std::numeric_limits<double>::infinity();
    for (const auto& task : tasks_) {
        if (!task->root || task->killed)
            continue;
        switch (task->wait) {
            case RoutineWait::Seconds:
                due = std::min(due, clock.RealSecondsFor(task->until - clock.time()));
                break;
            case RoutineWait::SecondsRealtime:
                due = std::min(due, std::max(task->until - clock.unscaledTime(), 0.0));
                break;
            case RoutineWait::None:
            case RoutineWait::NextFrame:
            case RoutineWait::EndOfFrame:
            case RoutineWait::Until:
            case RoutineWait::Operation:
                return 0;
        }
    }
    return due;
}

bool RoutineScheduler::ready(RoutineTask& task) {
    const FrameClock& clock = engine_.clock();
    // Keeps a wait begun in frame 10 from ending before frame 11, even for zero seconds. Operation
    // waits skip this test and may end in the frame they began.
    const bool laterFrame = clock.frameCount() > task.suspendFrame;
    switch (task.wait) {
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::Seconds:
            return laterFrame && clock.time() + kTimeTolerance >= task.until;
        case RoutineWait::SecondsRealtime:
            return laterFrame && clock.unscaledTime() + kTimeTolerance >= task.until;
        case RoutineWait::Operation:
            return task.operation == nullptr || task.operation->isDone();
        case RoutineWait::Until: {
            if (!laterFrame)
                return false;
            if (task.predicate == nullptr || !*task.predicate)
                return true;
            bool done = false;
            // Cleared only once the predicate has returned, so it stays true after an exception.
            // The task is then killed and false returned, which keeps the caller from resuming a
            // freed frame.
            bool failed = true;
            Lifecycle::Call(*task.owner, "WaitUntil", [&] {
                done = (*task.predicate)();
                failed = false;
            });
            if (failed)
                kill(task);
            return done;
        }
        case RoutineWait::None:
        case RoutineWait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::resume(RoutineTask& task) {
    task.running = true;
    // Must come before the resume, as the routine's next wait writes a new value during it.
    task.wait = RoutineWait::None;
    task.resumePoint.resume();
    task.running = false;
    // A stop requested while the body ran is carried out here, before the error check, so a
    // stopped routine's exception goes unreported.
    if (task.killed) {
        finish(task);
        return;
    }
    if (!task.root.done())
        return;
    if (std::exception_ptr error = task.root.promise().error) {
        Lifecycle::ReportError(*task.owner, "routine", error);
    }
    finish(task);
}

void RoutineScheduler::finish(RoutineTask& task) {
    if (!task.root)
        return;
    // Emptying root first makes a repeated finish or kill of this task return at the guard.
    Routine::Handle root = std::exchange(task.root, {});
    task.resumePoint = {};
    MonoBehaviour* owner = std::exchange(task.owner, nullptr);
    if (owner != nullptr)
        --owner->routineCount_;
    dirty_ = true;
    // Last: destroying the frame runs the destructors of its locals, which may
    // call back into the engine.
    root.destroy();
}

void RoutineScheduler::kill(RoutineTask& task) {
    if (!task.root)
        return;
    if (task.running) {
        task.killed = true;
        return;
    }
    finish(task);
}

void RoutineScheduler::compact() {
    if (passing_ > 0 || !dirty_)
        return;
    std::erase_if(tasks_, [](const auto& t) { return !t->root && !t->running; });
    dirty_ = false;
}

}  // namespace engine
