/*
 * Keeps the running timers and steps them. Timers enter and leave through their own Start and
 * Pause, and each such change builds a new list, so a pass in Loop is not disturbed by callbacks.
 * A timer first started during a pass gets its first step in the next one.
 */
#include "shell/TimerMgr.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace CustomTimer {

TimerMgr::TimerMgr() : _running(std::make_shared<TimerList>()) {}

std::shared_ptr<Timer> TimerMgr::CreateTimer(float deltaTime, int repeatTimes,
                                             std::function<void()> callback) {
    return std::make_shared<Timer>(deltaTime, repeatTimes, std::move(callback));
}

std::shared_ptr<Timer> TimerMgr::CreateTimerAndStart(float deltaTime, int repeatTimes,
                                                     std::function<void()> onLoop) {
    auto timer = CreateTimer(deltaTime, repeatTimes, std::move(onLoop));
    timer->Start();
    return timer;
}

void TimerMgr::Loop(float deltaTime) {
    if (_running->empty())
        return;
    // Copying the pointer is the snapshot: changes made by callbacks swap in
    // a new list and leave this one untouched.
    std::shared_ptr<const TimerList> snapshot = _running;
    // The snapshot also shares ownership, so a timer that stops itself in its callback stays alive
    // until its Loop returns.
    for (const auto& timer : *snapshot) {
        timer->Loop(deltaTime);
    }
}

float TimerMgr::SecondsToFiring() const {
    float soonest = std::numeric_limits<float>::infinity();
    for (const auto& timer : *_running)
        soonest = std::min(soonest, timer->SecondsToFiring());
    return soonest;
}

std::string TimerMgr::intForTime(int time) {
    if (time == 0)
        return {};
    int m = time / 60;
    int s = time % 60;
    // Below 600 seconds the minutes have one digit and get a leading zero: 75 gives "01:15", 605
    // gives "10:05".
    return fmt::format("{}{}:{}{}", time < 600 ? "0" : "", m, s < 10 ? "0" : "", s);
}

// Does not check for duplicates; Timer::Start removes the timer first.
void TimerMgr::add(const std::shared_ptr<Timer>& timer) {
    auto next = std::make_shared<TimerList>(*_running);
    next->push_back(timer);
    _running = std::move(next);
}

void TimerMgr::remove(const Timer* timer) {
    auto it = std::find_if(_running->begin(), _running->end(),
                           [timer](const auto& t) { return t.get() == timer; });
    if (it == _running->end())
        return;
    auto next = std::make_shared<TimerList>(*_running);
    // `it` points into the old list, so its offset is used to find the same entry in the copy.
    next->erase(next->begin() + (it - _running->begin()));
    _running = std::move(next);
}

}  // namespace CustomTimer
