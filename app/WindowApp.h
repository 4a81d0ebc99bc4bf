#pragma once

#include <optional>

#include "AppOptions.h"

// Plays the game in a desktop window until it quits.
struct WindowApp {
    // The exit status; nullopt when no window can be opened (no display).
    static std::optional<int> Run(const AppOptions& options);
};
