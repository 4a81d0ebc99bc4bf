#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace CustomTimer {
class Timer;
}

// The game clock of the board screen: an endless one-second timer, the
// seconds it has fired since the last reset, and the label showing them as
// minutes and seconds. The timer, the count and the label stay the screen's
// own fields (others read them by name); the clock only works them.
class BoardClock {
public:
    BoardClock(std::shared_ptr<CustomTimer::Timer>& timer, int& seconds,
               const engine::Ref<engine::Text>& label)
        : timer_(timer), seconds_(seconds), label_(label) {}

    // A fresh timer at `seconds` (a resumed game goes on from its time),
    // running; each second it calls `tick`, which is to call Tick (the
    // screen routes it through its own handler).
    void Begin(std::function<void()> tick, int seconds = 0);
    // One second more, shown.
    void Tick();
    // 0 seconds, "00:00", and the timer reset (which also pauses it).
    void Reset();
    // Start begins a fresh second; Pause keeps the part of a second gone by.
    void Start();
    void Pause();
    // Reset and stopped, as a popup over the game or the game's end does;
    // the count stays until Reset.
    void Stop();
    bool running() const;

private:
    void show(const char* text);

    std::shared_ptr<CustomTimer::Timer>& timer_;
    int& seconds_;
    const engine::Ref<engine::Text>& label_;
};
