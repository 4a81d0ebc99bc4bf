#include "AppStartup.h"

#include "engine/headless/EventCounter.h"
#include "engine/ui/UiRegistration.h"
#include "framework/device/DeviceMono.h"
#include "screens/ScreenRegistration.h"
#include "shell/GameMgr.h"
#include "shell/sound.h"
#include "shell/ShellRegistration.h"

void AppStartup::RegisterComponents() {
    engine::RegisterUiComponents();
    engine::EventCounter::Register();
    RegisterShellComponents();
    sound::Register();
    Velkor::Framework::Device::DeviceMono::Register();
    RegisterScreenComponents();
}

std::string AppStartup::FirstScene(const AppOptions& options) {
    return options.scene.value_or(kBootScene);
}

void AppStartup::StartShell(const AppOptions& options) {
    GameMgr::instance().Init();
    if (!options.scene) GameMgr::instance().loadScene(kFirstPlayScene);
}
