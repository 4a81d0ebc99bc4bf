#include "engine/core/LoopWake.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Waking {
    std::mutex mutex;
    std::function<void()> waker;
    std::thread watcher;
    int pipeWrite = -1;
};

Waking& waking() {
    static Waking* const theWaking = new Waking();  // outlives static destruction
    return *theWaking;
}

// Read by the signal handler: only the descriptor, never the lock.
std::atomic<int> signalPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

void watch(int readEnd) {
    char byte = 0;
    for (;;) {
        const ssize_t got = read(readEnd, &byte, 1);
        if (got == 0)
            break;  // the write end closed: the waker was removed
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        LoopWake::Wake();
    }
    close(readEnd);
}

void stopWatcher(Waking& w) {
    if (w.pipeWrite < 0)
        return;
    signalPipe.store(-1);
    close(w.pipeWrite);
    w.pipeWrite = -1;
    if (w.watcher.joinable())
        w.watcher.join();
}

}  // namespace

void LoopWake::SetWaker(std::function<void()> waker) {
    Waking& w = waking();
    std::unique_lock lock(w.mutex);
    const bool install = static_cast<bool>(waker);
    w.waker = std::move(waker);
    if (!install) {
        lock.unlock();  // the watcher may be inside Wake, waiting for the lock
        stopWatcher(w);
        return;
    }
    if (w.pipeWrite >= 0)
        return;
    int ends[2];
    if (pipe(ends) != 0)
        return;  // signals then wake the loop at its next due moment only
    w.pipeWrite = ends[1];
    signalPipe.store(ends[1]);
    w.watcher = std::thread(watch, ends[0]);
}

void LoopWake::Wake() {
    Waking& w = waking();
    std::lock_guard lock(w.mutex);
    if (w.waker)
        w.waker();
}

void LoopWake::FromSignal() {
    const int fd = signalPipe.load();
    if (fd < 0)
        return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(fd, &byte, 1);
    errno = saved;
}

}  // namespace engine
