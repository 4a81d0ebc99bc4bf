#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "shell/Timer.h"

namespace CustomTimer {

// Holds the running timers and steps them once per frame. The running list
// is replaced whole on every change, so a pass keeps the list it started
// with and timers may start, pause or stop from inside any callback.
class TimerMgr : public Singleton<TimerMgr> {
public:
    using TimerList = std::vector<std::shared_ptr<Timer>>;

    std::shared_ptr<Timer> CreateTimer(float deltaTime, int repeatTimes,
                                       std::function<void()> callback);
    std::shared_ptr<Timer> CreateTimerAndStart(float deltaTime, int repeatTimes,
                                               std::function<void()> onLoop);

    // Steps every running timer, in the order of their latest Start.
    void Loop(float deltaTime);
    // Scaled seconds until the soonest running timer fires; infinite for none.
    float SecondsToFiring() const;

    // Game times as "mm:ss" (minutes unbounded); 0 is the empty text.
    static std::string intForTime(int time);

    const TimerList& TimerLoopCallback() const { return *_running; }

private:
    friend class Timer;
    friend class Singleton<TimerMgr>;
    TimerMgr();

    void add(const std::shared_ptr<Timer>& timer);
    void remove(const Timer* timer);

    std::shared_ptr<const TimerList> _running;
};

}  // namespace CustomTimer
