#pragma once

#include "engine/render/Vector2.h"

namespace engine {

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

    // Back to the defaults; for a new engine.
    static void Reset();
};

}  // namespace engine
