/*
 * Runs the backend executable as a child process and lets a test reach it by URL and search what
 * it printed. The constructor forks, starts a thread that copies the child's pipe into output_,
 * and returns only once the line naming the port has arrived. output_ and closed_ are shared with
 * that thread under mutex_, and changed_ wakes whoever waits for text. Stopping ends the child
 * first and joins the thread second, because the thread runs until the pipe closes.
 */
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef SHUDU_BACKEND_EXE
#error "SHUDU_BACKEND_EXE names the shudu-backend executable (set by tests/CMakeLists.txt)"
#endif

namespace backend_test {

// The real shudu-backend, started on a free loopback port for one test and
// stopped (SIGTERM) when this goes; it dies with the test program too.
// Everything it prints is kept, so a test can read its request log.
class BackendProcess {
public:
    BackendProcess(const std::string& db, const std::optional<std::string>& seed) {
        std::vector<std::string> args = {SHUDU_BACKEND_EXE, "--port", "0", "--db", db};
        if (seed) {
            args.emplace_back("--seed");
            args.push_back(*seed);
        }
        // Made before the fork: the child may only exec.
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not change from here until
        // the exec.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0)
            throw std::runtime_error("fork failed");
        // Both output streams go into the pipe. execv returns only on failure, and _exit then ends
        // the child without running the exit handlers copied from the test program.
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has just closed its own writing end; while that stayed open, read would never
        // report the end after the child exits.
        reader_ = std::thread([this, fd = out[0]] { Read(fd); });
        const std::string marker = "listening on http://127.0.0.1:";
        // Port 0 lets the system choose, so the real port is known only from this line. A throwing
        // constructor runs no destructor, hence the explicit Stop, which also joins the thread
        // before its member is destroyed.
        if (!WaitForLog(marker, std::chrono::seconds(20))) {
            Stop();
            throw std::runtime_error("shudu-backend did not start: " + log());
        }
        const std::string text = log();
        port_ = std::stoi(text.substr(text.find(marker) + marker.size()));
    }
    ~BackendProcess() { Stop(); }
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::string log() const {
        std::lock_guard lock(mutex_);
        return output_;
    }
    // Lines of the request log that contain `text`.
    int countLines(const std::string& text) const {
        const std::string all = log();
        int count = 0;
        for (std::size_t at = all.find(text); at != std::string::npos;
             at = all.find(text, at + text.size()))
            ++count;
        return count;
    }
    // Also wakes when the output has ended, so a child that dies early does not use up the whole
    // limit. The second search, still under the lock, tells found text from that ending.
    bool WaitForLog(const std::string& text, std::chrono::milliseconds limit) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            return output_.find(text) != std::string::npos || closed_;
        }) && output_.find(text) != std::string::npos;
    }

    // Stops it and waits for it; its log stays readable.
    void Stop() {
        // The guard makes a second call harmless, as when the destructor follows an explicit Stop.
        // It also matters because kill with -1 would signal every process it may reach.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        // With the child gone the reader takes what is left in the pipe and ends, so the log is
        // complete after this.
        if (reader_.joinable())
            reader_.join();
    }

private:
    void Read(int fd) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            // Locked only after read returns, so a silent child does not block log().
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<std::size_t>(n));
            changed_.notify_all();
        }
        ::close(fd);
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

    pid_t pid_ = -1;
    int port_ = 0;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

}  // namespace backend_test
