#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace crash_test {

// The real shudu executable in a child process, its output and error streams
// (the game's log lines, unbuffered; the playtest's report at its end) read
// through a pipe. Lines already written survive a SIGKILL: they are in the
// pipe, not in the child.
class GameProcess {
public:
    struct Outcome {
        std::string log;      // everything the child wrote
        bool killed = false;  // ended by the kill, not by itself
        int exitStatus = -1;  // when it ended by itself
    };

    // Starts `shudu args...`.
    explicit GameProcess(const std::vector<std::string>& args);
    // Kills a child still running.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads the log until `after` has passed (or the child ended), then kills
    // the child with SIGKILL and collects what it had written.
    Outcome KillAfter(std::chrono::microseconds after);
    // Reads the log until `after` has passed, sends `signal`, then waits as
    // Wait does for the child to end.
    Outcome SignalAfter(std::chrono::microseconds after, int signal, std::chrono::seconds limit);
    // Waits for the child to end by itself; killed when it takes longer than `limit`.
    Outcome Wait(std::chrono::seconds limit);

    static const char* Executable();

private:
    bool readUntil(std::chrono::steady_clock::time_point deadline);
    void drain();
    Outcome reap(bool kill);

    int pid_ = -1;
    int stderrFd_ = -1;
    std::string log_;
};

}  // namespace crash_test
