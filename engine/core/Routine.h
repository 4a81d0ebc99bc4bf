#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
struct RoutineTask;

// A routine spread over frames: a C++20 coroutine that a behaviour starts with
// StartCoroutine and that waits with co_await (NextFrame, WaitForEndOfFrame,
// WaitForSeconds, WaitForSecondsRealtime, WaitUntil, an AsyncOperation, or
// another Routine, which then runs nested to its end). It belongs to its
// behaviour: when the behaviour is destroyed or its object deactivated the
// coroutine frame is freed and its locals are destructed. Nothing runs before
// it is started or awaited.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        RoutineTask* task = nullptr;           // the started routine this one runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // False for a default-made routine or one already handed to StartCoroutine.
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested; an exception it lets out is rethrown
    // in the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

// Names a started routine for StopCoroutine (a no-op once it has ended).
// Empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes after LateUpdate of this frame (of the next one when awaited there).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes after Update in the first later frame at which `seconds` of scaled
// time have passed; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Checks `predicate` after Update in every later frame and resumes at the
// first true. An exception from it ends the routine (logged).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Resumes after Update in the frame the operation is done.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};
AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
