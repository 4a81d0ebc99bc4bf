/*
 * Steps an engine by frames of a given length and offers loops on top: a number of frames, a span
 * of time, or until a quit. Nothing waits for real time to pass.
 */
#include "engine/headless/HeadlessRuntime.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(float frameTime) : frameTime_(frameTime) {}

void HeadlessRuntime::Step(float deltaTime) {
    engine_.Step(deltaTime);
}

void HeadlessRuntime::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i)
        engine_.Step(deltaTime);
}

int HeadlessRuntime::RunFor(float seconds, float deltaTime) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(deltaTime > 0))
        return 0;
    // Float frame times do not add up exactly: 1 s of 0.1 s frames is 10 frames.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / deltaTime - 1e-4));
    // A partial frame rounds up: 0.25 s at 0.1 s a frame is 3 frames.
    StepFrames(frames, deltaTime);
    return frames;
}

bool HeadlessRuntime::LoadScene(std::string_view name) {
    if (!SceneManager::LoadScene(name))
        return false;
    // The request alone does not switch scenes; the name is compared only after this frame.
    Step();
    return SceneManager::GetActiveScene().name() == name;
}

// Quit is tested before each frame, so an engine that has already quit steps none.
bool HeadlessRuntime::RunUntilQuit(int maxFrames) {
    for (int i = 0; i < maxFrames && !engine_.hasQuit(); ++i)
        Step();
    return engine_.hasQuit();
}

}  // namespace engine
