#pragma once

#include <functional>

namespace engine {

// Wakes a frame loop that sleeps until its next due moment when something
// arrives from outside the frame: a message queued on another thread, a
// save finished on the writer thread, a signal. The window loop installs how
// it is woken (an event pushed into its event wait); without one, waking is
// a no-op, as loops that never sleep need nothing.
class LoopWake {
public:
    // `waker` may be called from any thread; an empty one removes it. While
    // one is installed a watcher thread turns FromSignal into a call of it.
    static void SetWaker(std::function<void()> waker);
    // Any thread.
    static void Wake();
    // Async-signal-safe: writes a byte to a pipe the watcher thread reads.
    static void FromSignal();
};

}  // namespace engine
