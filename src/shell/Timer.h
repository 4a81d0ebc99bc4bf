#pragma once

#include <functional>
#include <memory>

namespace CustomTimer {

// An interval timer advanced once per frame by TimerMgr while it runs.
// Made by TimerMgr::CreateTimer; the running list keeps it alive while it
// runs, callers keep it otherwise.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    Timer(float deltaTime, int repeatTimes, std::function<void()> callback);

    float DeltaTime;  // interval, seconds
    int RepeatTimes;  // firings before it stops itself; <= 0 = until stopped
    std::function<void()> Callback;

    // Clears both counters and (re)appends the timer to the end of the running list.
    void Start();
    // Leaves the running list; the counters stay.
    void Pause();
    // Clears both counters, then pauses.
    void Stop();
    void reset() { Stop(); }

    // One frame step: at most one firing, the surplus carries over.
    void Loop(float deltaTime);

    // Frame time, scaled seconds, still to pass before the next firing; 0
    // when the next step fires.
    float SecondsToFiring() const;

    bool IsRunning() const { return _isRunning; }
    float duringTime() const { return _duringTime; }
    int repeatTimes() const { return _repeatTimes; }

private:
    friend class TimerMgr;

    float _duringTime = 0.0f;
    int _repeatTimes = 0;
    bool _isRunning = false;
};

}  // namespace CustomTimer
