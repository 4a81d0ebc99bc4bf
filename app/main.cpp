// The shudu executable: picks the data folder, registers the game's
// component types and runs the first scene in a window, or headless (a demo
// with screenshots, or a playtest script). Without a display the window
// mode falls back to the headless demo.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "AppStartup.h"
#include "HeadlessApp.h"
#include "WindowApp.h"
#include "ads/DemoAds.h"
#include "backend/BackendAddress.h"
#include "core/ConfigTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/StartupProfile.h"
#include "engine/platform/Platform.h"
#include "screens/LoadScene.h"
#include "shell/ShellPlatform.h"

namespace {

void onQuitSignal(int) {
    engine::Engine::RequestQuitFromSignal();
}

// A hang-up, a termination request and Ctrl+C end the game as quitting does:
// the pause and quit handlers run and write what they keep.
void handleQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGHUP, SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

int run(const AppOptions& options) {
    if (!options.script && !options.headless) {
        if (auto status = WindowApp::Run(options))
            return *status;
        std::fprintf(stderr, "shudu: no display; playing a short headless demo instead\n");
    }
    // Headless runs never open a sound device.
    engine::AudioSettings audio;
    audio.headless = true;
    engine::Platform::SetAudioSettings(audio);
    return options.script ? HeadlessApp::RunScript(options) : HeadlessApp::RunDemo(options);
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartupProfile::Mark("main");
    auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options)
        return 2;
    if (options->answered)
        return 0;
    if (options->dataDir)
        engine::Application::SetPersistentDataPath(*options->dataDir);
    if (options->contentDir)
        engine::Application::SetStreamingAssetsPath(*options->contentDir);
    LoadScene::backendBaseUrl = BackendAddress::Resolve(options->backend);
    if (options->demoAds)
        DemoAds::Enable(LoadScene::backendBaseUrl.empty());
    else
        DemoAds::EnableDesktopEdition(LoadScene::backendBaseUrl.empty());
    handleQuitSignals();
    InstallStoragePlatform();
    AppStartup::RegisterComponents();
    engine::StartupProfile::Mark("components registered");
    int status = run(*options);
    ConfigTable::instance().Flush();
    engine::Platform::Shutdown();
    return status;
}
