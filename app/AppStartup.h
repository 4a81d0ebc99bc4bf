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
    // The screen the boot scene hands over to while the start-up sequence and
    // the menus are not part of the game yet.
    static constexpr const char* kFirstPlayScene = "GameScene";

    // After the first scene is open: the shell's root object, and, when no
    // scene was asked for, the hand-over from the boot scene to play.
    static void StartShell(const AppOptions& options);
};
