// The shudu executable: picks the data folder, starts the engine on the boot
// scene and runs it. Until the game has a window it always runs headless.
#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "shell/GameMgr.h"
#include "shell/ShellPlatform.h"

namespace {
constexpr const char* kBootScene = "Boot";
constexpr float kFrameTime = 1.0f / 60.0f;

int runHeadlessDemo(const AppOptions& options) {
    engine::HeadlessRuntime runtime(kFrameTime);
    std::string scene = options.scene.value_or(kBootScene);
    if (!runtime.LoadScene(scene)) {
        std::fprintf(stderr, "shudu: cannot open scene %s\n", scene.c_str());
        return 1;
    }
    GameMgr::instance().Init();
    int frames = runtime.RunFor(options.demoSeconds);
    std::printf("shudu: ran scene \"%s\" headless for %d frames (%.2f s of game time)\n",
                engine::SceneManager::GetActiveScene().name().c_str(), frames, engine::Time::time());
    std::printf("shudu: data folder %s\n", engine::Application::persistentDataPath().c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    auto options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return argc > 1 && std::string(argv[1]) == "--help" ? 0 : 2;
    if (options->dataDir) engine::Application::SetPersistentDataPath(*options->dataDir);
    InstallStoragePlatform();
    if (options->script) {
        std::fprintf(stderr, "shudu: playtest scripts are not supported yet\n");
        return 2;
    }
    return runHeadlessDemo(*options);
}
