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
    // Real seconds until `scaledSeconds` of scaled time have passed at the
    // present time scale: infinite while it is 0, 0 for what is already due.
    static double RealSecondsFor(double scaledSeconds);
};

}  // namespace engine
