/*
 * Forwards to the running engine's FrameClock, looked up anew on each call. With no engine, reads
 * give fixed values and setting the scale is dropped with a warning.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

namespace engine {
namespace {

const FrameClock* clock() {
    Engine* e = Engine::Current();
    return e != nullptr ? &e->clock() : nullptr;
}

}  // namespace

float Time::deltaTime() {
    return clock() ? clock()->deltaTime() : 0.0f;
}
float Time::unscaledDeltaTime() {
    return clock() ? clock()->unscaledDeltaTime() : 0.0f;
}
float Time::timeScale() {
    return clock() ? clock()->timeScale() : 1.0f;
}
float Time::time() {
    // Float steps grow with the value: from 131072 s, about 36 hours, they are 1/64 s.
    return clock() ? static_cast<float>(clock()->time()) : 0.0f;
}
float Time::unscaledTime() {
    return clock() ? static_cast<float>(clock()->unscaledTime()) : 0.0f;
}
float Time::realtimeSinceStartup() {
    return clock() ? static_cast<float>(clock()->realtimeSinceStartup()) : 0.0f;
}
int Time::frameCount() {
    return clock() ? clock()->frameCount() : 0;
}

// Without an engine the scale counts as 1: 2.5 stays 2.5 and -1 becomes 0.
double Time::RealSecondsFor(double scaledSeconds) {
    return clock() ? clock()->RealSecondsFor(scaledSeconds) : std::max(scaledSeconds, 0.0);
}

void Time::setTimeScale(float scale) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Debug::LogWarning("Time::setTimeScale without a running engine is ignored");
        return;
    }
    e->clock().setTimeScale(scale);
}

}  // namespace engine
