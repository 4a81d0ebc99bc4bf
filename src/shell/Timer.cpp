/*
 * Adds up frame time until the interval is reached, then calls the callback. Start and Pause
 * change the running flag and TimerMgr's list together; TimerMgr's pass calls Loop.
 */
#include "shell/Timer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/TimerMgr.h"

namespace CustomTimer {
namespace {
constexpr float kFireTolerance = 0.0001f;
}

Timer::Timer(float deltaTime, int repeatTimes, std::function<void()> callback)
    : DeltaTime(deltaTime), RepeatTimes(repeatTimes), Callback(std::move(callback)) {}

void Timer::Start() {
    _duringTime = 0.0f;
    _repeatTimes = 0;
    // Removing first keeps a restarted timer from being listed, and stepped, twice.
    TimerMgr::instance().remove(this);
    TimerMgr::instance().add(shared_from_this());
    _isRunning = true;
}

void Timer::Pause() {
    TimerMgr::instance().remove(this);
    _isRunning = false;
}

void Timer::Stop() {
    _duringTime = 0.0f;
    _repeatTimes = 0;
    Pause();
}

float Timer::SecondsToFiring() const {
    return std::max(DeltaTime - _duringTime, 0.0f);
}

void Timer::Loop(float deltaTime) {
    _duringTime += deltaTime;
    // Summed floats may land just short: 0.09995 of 0.1 still fires.
    bool due = _duringTime > DeltaTime || std::fabs(_duringTime - DeltaTime) < kFireTolerance;
    if (!due)
        return;

    // With a 0.1 s interval, a 0.25 s step fires once and leaves 0.15, so the next step fires
    // again.
    _duringTime -= DeltaTime;
    _repeatTimes += 1;
    if (Callback)
        Callback();

    // The callback may have stopped or restarted this timer; read afresh.
    if (RepeatTimes >= 1 && _repeatTimes >= RepeatTimes) {
        _duringTime = 0.0f;
        _repeatTimes = 0;
        Pause();
    }
}

}  // namespace CustomTimer
