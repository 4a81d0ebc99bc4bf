#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

// Runs an engine without a window, stepping frames of chosen durations. Tests
// make one per test; tools run scripts with it.
//
// Frames run as fast as they can. With setKeepToRealTime(true) (the game's
// headless runs: scripts and the demo), a frame stepped while a web request
// is in flight does not let game time run ahead of real time, so a script's
// waits meet a real server's answers as a player's frames would. Tests that
// step a held request past many seconds of game time leave it off.
class HeadlessRuntime {
public:
    explicit HeadlessRuntime(float frameTime = 1.0f / 60.0f);

    Engine& engine() { return engine_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    void setKeepToRealTime(bool keep) { keepToRealTime_ = keep; }

    void Step() { Step(frameTime_); }
    void Step(float deltaTime);
    void StepFrames(int frames) { StepFrames(frames, frameTime_); }
    void StepFrames(int frames, float deltaTime);
    // Steps frames of `deltaTime` until at least `seconds` of unscaled time
    // have passed; returns the number of frames.
    int RunFor(float seconds) { return RunFor(seconds, frameTime_); }
    int RunFor(float seconds, float deltaTime);
    // Runs `seconds` of unscaled time as the window's loop does when no
    // event comes (LoopPacer): a frame only when something is due, at most
    // one every frameTime(), each stepping the whole time since the last;
    // no time passes for real. Returns the number of frames.
    int RunAsleepFor(float seconds);

    // Requests the scene and steps one frame, so it is active and started.
    // True when it is then the active scene.
    bool LoadScene(std::string_view name);

    // Steps until the engine has carried out a quit, or `maxFrames` have run;
    // true when it quit.
    bool RunUntilQuit(int maxFrames);

private:
    using Clock = std::chrono::steady_clock;
    void paceToRealTime(float deltaTime);

    Engine engine_;
    float frameTime_;
    bool keepToRealTime_ = false;
    // Where game time stands in real time while frames are paced.
    std::optional<Clock::time_point> pacedUntil_;
};

}  // namespace engine
