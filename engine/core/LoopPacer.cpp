/*
 * Turns what the loop reports about its last wait into the frame's step and the next sleep.
 */
#include "engine/core/LoopPacer.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void LoopPacer::Woke(bool slept, float asleepSeconds, bool tookEvent) {
    slept_ = slept;
    asleep_ = asleepSeconds;
    tookEvent_ = tookEvent;
}

float LoopPacer::StepTime(float elapsed) const {
    // After a 2 s sleep the cap is 2.1, so 2.05 elapsed counts whole.
    return std::min(elapsed, kMaxFrameTime + (slept_ ? asleep_ : 0.0f));
}

double LoopPacer::SecondsToSleep(Engine& engine) const {
    if (slept_ && tookEvent_)
        return 0;
    return engine.SecondsUntilDue();
}

}  // namespace engine
