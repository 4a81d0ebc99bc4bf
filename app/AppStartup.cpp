#include "AppStartup.h"

#include "core/ConfigTable.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "screens/SaveFailureTip.h"
#include "screens/ScreenRegistration.h"
#include "shell/GameMgr.h"

void AppStartup::RegisterComponents() {
    RegisterGameComponents();
}

std::string AppStartup::FirstScene(const AppOptions& options) {
    return options.scene.value_or(kBootScene);
}

void AppStartup::StartShell() {
    // The start screen makes the root object itself; a scene opened directly
    // (a board in a test or a script) needs it for its clock and timers.
    GameMgr::instance().Init();
    SaveFailureTip::Attach();
    // Saves are written on a thread of their own; these are the moments the
    // disk must have caught up: the app paused (it may be killed next), quit
    // and closed, and a scene about to replace the one that made the saves.
    auto flush = [] { ConfigTable::instance().Flush(); };
    engine::Application::focusChanged().AddListener([flush](bool focused) {
        if (!focused)
            flush();
    });
    engine::Application::quitting().AddListener(flush);
    engine::Application::closed().AddListener(flush);
    engine::SceneManager::sceneSwitching().AddListener(flush);
}
