/*
 * Connects co_await to the RoutineScheduler. Each waiting type passes through suspend(), which
 * notes on the started task what it waits for and where to resume. Nested routines share the task
 * of the outermost one and are linked by continuations, so control passes down on co_await and
 * back up when the inner routine ends.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

namespace engine {
namespace {

// `predicate` and `operation` are kept as plain pointers into the awaiter, which lives in the
// suspended coroutine frame for as long as the wait lasts. All three fields are written on every
// wait, so nothing of the previous one lingers.
void suspend(Routine::Handle awaiting, RoutineWait wait, double until = 0,
             const std::function<bool()>* predicate = nullptr,
             const AsyncOperation* operation = nullptr) {
    RoutineTask* task = awaiting.promise().task;
    Engine* engine = Engine::Current();
    if (task == nullptr || engine == nullptr) {
        Debug::LogError(
            "A routine waited without being started by StartCoroutine; it will not resume");
        return;
    }
    task->until = until;
    task->predicate = predicate;
    task->operation = operation;
    engine->routines().Suspend(*task, awaiting, wait);
}

double scaledNow() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->clock().time() : 0.0;
}

double unscaledNow() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->clock().unscaledTime() : 0.0;
}

}  // namespace

// Hands control straight to the awaiting routine. The outermost routine has none, and the no-op
// handle then returns control to whoever called resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    std::coroutine_handle<> next = finished.promise().continuation;
    if (next)
        return next;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

// The nested routine inherits the task, so a wait deep inside it suspends the whole chain.
// Returning its handle starts it at once, in the same frame.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& nested = handle_.promise();
    nested.continuation = awaiting;
    nested.task = awaiting.promise().task;
    return handle_;
}

// Also reached without suspending, when the awaited routine was empty or already done; hence the
// handle test.
void Routine::await_resume() const {
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

void NextFrame::await_suspend(Routine::Handle awaiting) const {
    suspend(awaiting, RoutineWait::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle awaiting) const {
    suspend(awaiting, RoutineWait::EndOfFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle awaiting) const {
    // The deadline is fixed when the wait begins: 0.5 seconds awaited at time 2.0 gives 2.5.
    suspend(awaiting, RoutineWait::Seconds, scaledNow() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle awaiting) const {
    suspend(awaiting, RoutineWait::SecondsRealtime, unscaledNow() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle awaiting) const {
    suspend(awaiting, RoutineWait::Until, 0, &predicate);
}

bool AsyncOperationAwaiter::await_ready() const noexcept {
    return !operation || operation->isDone();
}

void AsyncOperationAwaiter::await_suspend(Routine::Handle awaiting) const {
    suspend(awaiting, RoutineWait::Operation, 0, nullptr, operation.get());
}

AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return AsyncOperationAwaiter{std::move(operation)};
}

}  // namespace engine
