#pragma once

#include <cstdint>

// What the window's frames cost, for bench/idle_window.sh: CPU time of the
// whole process (the renderer's own threads included) over each frame's work,
// apart for frames that drew and frames that found nothing changed, with the
// pixels drawn. Only when SHUDU_FRAME_STATS is set: then SIGUSR1 prints the
// figures since the last print (and starts again), and so does the exit.
class FrameStats {
public:
    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void FrameStarted();
    void FrameEnded(bool drawn, long long pixelsDrawn);

private:
    struct Tally {
        std::uint64_t frames = 0;
        double cpuMs = 0;
        double maxMs = 0;
        double pixels = 0;
        void Add(double ms, long long drawnPixels);
    };

    void print();

    bool enabled_ = false;
    double startedMs_ = 0;
    Tally drawn_;
    Tally unchanged_;
};
