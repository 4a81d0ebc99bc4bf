#pragma once

namespace engine {

// The running engine's clocks (all 0, scale 1, when no engine runs). Scaled
// values stand still while the time scale is 0.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    // Scaled seconds since the engine started.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
};

}  // namespace engine
