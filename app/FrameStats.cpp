/*
 * Charges the process CPU time between FrameStarted and FrameEnded to one of two tallies, chosen
 * by whether the frame was drawn. The signal handler just raises a flag and wakes the loop; the
 * printing waits for the end of a frame, outside the handler, where stdio may be used and the
 * tallies are not half updated.
 */
#include "FrameStats.h"

#include "engine/core/LoopWake.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> printAsked{false};

extern "C" void askPrint(int) {
    printAsked.store(true);
    engine::LoopWake::FromSignal();  // the loop may sleep until its next due moment
}

// User plus system time: 1 s and 250000 us become 1000 + 250 = 1250 ms.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// An empty tally gives 0 instead of a division by zero.
double mean(double total, std::uint64_t n) {
    return n > 0 ? total / static_cast<double>(n) : 0.0;
}

}  // namespace

FrameStats::FrameStats() : enabled_(std::getenv("SHUDU_FRAME_STATS") != nullptr) {
    if (enabled_)
        std::signal(SIGUSR1, askPrint);
}

FrameStats::~FrameStats() {
    if (enabled_)
        print();
}

void FrameStats::FrameStarted() {
    if (enabled_)
        startedMs_ = processCpuMs();
}

void FrameStats::FrameEnded(bool drawn, long long pixelsDrawn) {
    if (!enabled_)
        return;
    (drawn ? drawn_ : unchanged_).Add(processCpuMs() - startedMs_, pixelsDrawn);
    // The frame just ended is already counted. The exchange clears the request, so several signals
    // within one frame give one print.
    if (printAsked.exchange(false))
        print();
}

void FrameStats::print() {
    std::fprintf(stderr,
                 "frame_stats drawn %llu cpu_ms_mean %.3f cpu_ms_max %.3f pixels_mean %.0f | "
                 "unchanged %llu cpu_ms_mean %.4f\n",
                 static_cast<unsigned long long>(drawn_.frames), mean(drawn_.cpuMs, drawn_.frames),
                 drawn_.maxMs, mean(drawn_.pixels, drawn_.frames),
                 static_cast<unsigned long long>(unchanged_.frames),
                 mean(unchanged_.cpuMs, unchanged_.frames));
    std::fflush(stderr);
    drawn_ = {};
    unchanged_ = {};
}

void FrameStats::Tally::Add(double ms, long long drawnPixels) {
    ++frames;
    cpuMs += ms;
    maxMs = std::max(maxMs, ms);
    pixels += static_cast<double>(drawnPixels);
}
