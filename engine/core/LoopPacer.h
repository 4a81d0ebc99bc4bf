#pragma once

namespace engine {

class Engine;

// The pacing of a loop that sleeps while nothing is due (the window's, and
// HeadlessRuntime::RunAsleepFor): after each frame the engine says how long
// until it next has anything to do by itself (Engine::SecondsUntilDue:
// timers, routines, delayed calls, countdowns, fades), and the loop sleeps
// until then or until an event comes (input, the window, a wake-up from
// another thread or a signal). The frame after a sleep steps the game by the
// whole time that passed, so timers and clocks keep real time.
//
// A frame that took an event is followed by one more, so that what one
// behaviour changed late in that frame reaches every other that reads it, in
// whatever order they update. A frame woken only because its time came needs
// none: what it runs was scheduled by the game itself (a timer, a routine, a
// delayed call), and what behaviours poll of the world outside is due by
// itself (a countdown answers for its own seconds). The board's clock thus
// costs one frame a second.
class LoopPacer {
public:
    // Longer frames (a stall, a debugger) count as this much game time;
    // time spent asleep because nothing was due counts whole.
    static constexpr float kMaxFrameTime = 0.1f;

    // Before a frame: whether the loop slept longer than a frame (or until
    // an event) before it, for how long, and whether the frame takes an
    // event (one ended the wait, or is waiting in the queue).
    void Woke(bool slept, float asleepSeconds, bool tookEvent);
    // The game time to step the frame by when `elapsed` seconds passed
    // since the last.
    float StepTime(float elapsed) const;
    // After the frame: seconds until the next one is due; 0 for the next
    // frame at once, infinity for none until an event.
    double SecondsToSleep(Engine& engine) const;

private:
    bool slept_ = false;
    float asleep_ = 0;
    bool tookEvent_ = false;
};

}  // namespace engine
