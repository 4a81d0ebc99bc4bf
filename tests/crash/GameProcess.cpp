/*
 * Runs a child program with its output and error streams joined in one pipe and turns its end into
 * an Outcome. The constructor spawns the child; the waiting methods then read the pipe into log_
 * until a deadline or end-of-file, and reap collects the exit status and the rest of the output.
 * Since reap clears pid_ and moves log_ out, an object yields one Outcome.
 */
#include "tests/crash/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace crash_test {
namespace {

using Clock = std::chrono::steady_clock;

int millisUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast drops fractions, so 0.4 ms left would become a zero timeout and a busy loop; adding
    // one makes it 1 ms.
    return left.count() < 0 ? 0 : static_cast<int>(left.count()) + 1;
}

}  // namespace

const char* GameProcess::Executable() {
    return SHUDU_EXE;
}

GameProcess::GameProcess(const std::vector<std::string>& args) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copies dup2 makes stay
    // open.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);

    std::vector<std::string> words{Executable()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must not change until the spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, Executable(), &actions, nullptr, argv.data(), environ);
    // The parent's write end has to close too, or reading would never reach end-of-file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    stderrFd_ = fds[0];
    // A throwing constructor runs no destructor, so the read end is closed here.
    if (rc != 0) {
        ::close(stderrFd_);
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start ") + Executable());
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0)
        reap(true);
    if (stderrFd_ >= 0)
        ::close(stderrFd_);
}

GameProcess::Outcome GameProcess::KillAfter(std::chrono::microseconds after) {
    const bool ended = readUntil(Clock::now() + after);
    return reap(!ended);
}

GameProcess::Outcome GameProcess::SignalAfter(std::chrono::microseconds after, int signal,
                                              std::chrono::seconds limit) {
    // The limit starts counting only after the signal is sent.
    if (!readUntil(Clock::now() + after))
        ::kill(pid_, signal);
    return Wait(limit);
}

GameProcess::Outcome GameProcess::Wait(std::chrono::seconds limit) {
    const bool ended = readUntil(Clock::now() + limit);
    return reap(!ended);
}

// True when the child closed its end (it ended) before the deadline.
bool GameProcess::readUntil(Clock::time_point deadline) {
    char buffer[4096];
    for (;;) {
        pollfd pfd{stderrFd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, millisUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        log_.append(buffer, static_cast<std::size_t>(n));
        // A child that writes without pause keeps poll ready, so the deadline is checked here as
        // well.
        if (Clock::now() >= deadline)
            return false;
    }
}

void GameProcess::drain() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        log_.append(buffer, static_cast<std::size_t>(n));
    }
}

GameProcess::Outcome GameProcess::reap(bool kill) {
    if (kill)
        ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // The child is gone: what it wrote is in the pipe, and the read ends at its close.
    drain();
    Outcome outcome;
    outcome.log = std::move(log_);
    // A child that exits before the kill lands keeps its own exit status; one ended by SIGTERM
    // gives killed false and exitStatus -1.
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace crash_test
