/*
 * Turns each frame time into scaled and unscaled deltas and adds them to running totals. The scale
 * is read only when a frame advances, so a change leaves the current delta alone.
 */
#include "engine/core/FrameClock.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"

namespace engine {

void FrameClock::Advance(float unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) {
        Debug::LogWarning(
            fmt::format("Frame time {} is not a duration; the frame counts as 0 s", unscaledDelta));
        unscaledDelta = 0;
    }
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
}

double FrameClock::RealSecondsFor(double scaledSeconds) const {
    // Written as a negation so that NaN also gives 0.
    if (!(scaledSeconds > 0))
        return 0;
    if (timeScale_ <= 0)
        return std::numeric_limits<double>::infinity();
    // At scale 0.5, 3 scaled seconds take 6 real ones.
    return scaledSeconds / timeScale_;
}

void FrameClock::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Debug::LogWarning(fmt::format("Time scale {} refused; it stays {}", scale, timeScale_));
        return;
    }
    timeScale_ = scale;
}

}  // namespace engine
