#pragma once

#include "engine/render/Vector2.h"

namespace engine {

// Values of Screen::sleepTimeout other than a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The output the game is shown on and the rendering resolution it asked for.
// The output size is the window's drawable size in pixels (the window sets it
// as it changes); without a window it is the canvas reference size, 720 × 1640,
// unless a runner or test sets another.
class Screen {
public:
    static int width();
    static int height();
    static void SetOutputSize(int width, int height);

    // Asks for a rendering resolution: every canvas of the loaded scenes then
    // lays its UI out at width × height, fitted to the output as always.
    // Full screen is recorded for the window to apply.
    static void SetResolution(int width, int height, bool fullScreen);
    static Vector2 requestedResolution();
    static bool fullScreen();
    // How many times SetResolution was called since the last Reset.
    static int resolutionRequests();

    // Idle seconds after which the device may dim and lock the display, or a
    // SleepTimeout value; SystemSetting until set. Recorded for the platform
    // (a desktop window keeps the screen saver off while open anyway).
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);

    // Back to the defaults; for a new engine.
    static void Reset();
};

}  // namespace engine
