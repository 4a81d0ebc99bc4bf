/*
 * Steps the engine with given frame times instead of measured ones. Step normally runs at once;
 * with keepToRealTime_ set and a web request in flight it first waits until the frame is due.
 */
#include "engine/headless/HeadlessRuntime.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/LoopPacer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(float frameTime) : frameTime_(frameTime) {}

void HeadlessRuntime::Step(float deltaTime) {
    paceToRealTime(deltaTime);
    engine_.Step(deltaTime);
}

void HeadlessRuntime::paceToRealTime(float deltaTime) {
    if (!keepToRealTime_ || Platform::webRequestsInFlight() == 0) {
        // Forgets the old schedule, so the next request is paced from its own start.
        pacedUntil_.reset();
        return;
    }
    const Clock::time_point now = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(deltaTime, 0.0f)));
    // From the moment the request was seen; a frame that took longer than
    // its time leaves game time behind, never ahead.
    const Clock::time_point due = pacedUntil_.value_or(now) + frame;
    if (due > now)
        std::this_thread::sleep_until(due);
    // If a frame was due at 100 ms and it is now 150, pacing goes on from 150; lost time is not
    // caught up.
    pacedUntil_ = std::max(due, now);
}

void HeadlessRuntime::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i)
        Step(deltaTime);
}

// Rounds up to whole frames: 1 s of 0.3 s frames runs 4, so 1.2 s.
int HeadlessRuntime::RunFor(float seconds, float deltaTime) {
    // Written this way round so that NaN is refused too.
    if (!(deltaTime > 0))
        return 0;
    // Float frame times do not add up exactly: 1 s of 0.1 s frames is 10 frames.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / deltaTime - 1e-4));
    StepFrames(frames, deltaTime);
    return frames;
}

// Simulates the pacer's sleeping without waiting, as it steps the engine directly.
int HeadlessRuntime::RunAsleepFor(float seconds) {
    LoopPacer pacer;
    double passed = 0;
    int frames = 0;
    for (;;) {
        const double due = pacer.SecondsToSleep(engine_);
        const double gap = std::max(due, static_cast<double>(frameTime_));
        // A gap that would overshoot is not begun: with gaps of 0.4 s, 1 s holds 2 frames. An
        // infinite sleep ends the run here too.
        if (!(passed + gap <= seconds))
            return frames;
        passed += gap;
        pacer.Woke(due > frameTime_, static_cast<float>(gap), false);
        engine_.Step(pacer.StepTime(static_cast<float>(gap)));
        ++frames;
    }
}

bool HeadlessRuntime::LoadScene(std::string_view name) {
    if (!SceneManager::LoadScene(name))
        return false;
    Step();
    return SceneManager::GetActiveScene().name() == name;
}

bool HeadlessRuntime::RunUntilQuit(int maxFrames) {
    // An engine that has already quit is not stepped again.
    for (int i = 0; i < maxFrames && !engine_.hasQuit(); ++i)
        Step();
    return engine_.hasQuit();
}

}  // namespace engine
