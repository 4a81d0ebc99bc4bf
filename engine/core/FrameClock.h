#pragma once

namespace engine {

// The engine's clocks, advanced once at the start of every frame. Values stay
// fixed for the whole frame. Real time is the sum of the unscaled frame times
// the runtime steps with, so headless runs are reproducible.
class FrameClock {
public:
    // A negative or non-finite frame time counts as 0 (logged).
    void Advance(float unscaledDelta);

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    int frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame. Negative or non-finite values are
    // refused with a warning.
    void setTimeScale(float scale);
    // Real seconds until `scaledSeconds` of scaled time have passed at the
    // present scale: infinite while it is 0; 0 when not ahead.
    double RealSecondsFor(double scaledSeconds) const;

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    int frameCount_ = 0;
};

}  // namespace engine
