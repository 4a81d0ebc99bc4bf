#pragma once

#include "AppOptions.h"

// Runs without a window: a short demo that writes screenshots, or a
// playtest script. Both return the process's exit status.
struct HeadlessApp {
    // 0, or 1 when the scene cannot be opened.
    static int RunDemo(const AppOptions& options);
    // 0 when every expectation held, 1 when one failed, 2 when the script or
    // its scene cannot be used.
    static int RunScript(const AppOptions& options);
};
