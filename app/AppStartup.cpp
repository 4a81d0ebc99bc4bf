#include "AppStartup.h"

#include "engine/headless/EventCounter.h"
#include "engine/ui/UiRegistration.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/SaveFailureTip.h"
#include "screens/ScreenRegistration.h"
#include "shell/GameMgr.h"
#include "shell/ShellRegistration.h"
#include "shell/sound.h"

void AppStartup::RegisterComponents() {
    engine::RegisterUiComponents();
    engine::EventCounter::Register();
    RegisterShellComponents();
    sound::Register();
    Velkor::Framework::Device::DeviceMono::Register();
    Velkor::Framework::SDK::AnySDKMono::Register();
    RegisterScreenComponents();
}

std::string AppStartup::FirstScene(const AppOptions& options) {
    return options.scene.value_or(kBootScene);
}

void AppStartup::StartShell() {
    // The start screen makes the root object itself; a scene opened directly
    // (a board in a test or a script) needs it for its clock and timers.
    GameMgr::instance().Init();
    SaveFailureTip::Attach();
}
