#pragma once

#include <string>

#include "AppOptions.h"

// What every way of running the game does first and around the scene.
struct AppStartup {
    static constexpr const char* kBootScene = "Boot";

    // Component types for templates; once, before any scene loads.
    static void RegisterComponents();
    // The scene to open: --scene, else the boot scene.
    static std::string FirstScene(const AppOptions& options);

    // After the first scene is open: the shell's root object. The boot
    // scene hands over to the start screen by itself.
    static void StartShell();
};
