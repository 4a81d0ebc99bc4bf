#include "HeadlessApp.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "AppStartup.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/PlaytestRunner.h"
#include "engine/headless/PlaytestScript.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

bool openScene(engine::HeadlessRuntime& runtime, const AppOptions& options) {
    const std::string scene = AppStartup::FirstScene(options);
    if (!runtime.LoadScene(scene)) {
        std::fprintf(stderr, "shudu: cannot open scene %s\n", scene.c_str());
        return false;
    }
    AppStartup::StartShell(options);
    return true;
}

}  // namespace

int HeadlessApp::RunDemo(const AppOptions& options) {
    engine::HeadlessRuntime runtime(kFrameTime);
    engine::HeadlessDriver driver(runtime);
    if (!openScene(runtime, options))
        return 1;

    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    // One screenshot for every second of the demo.
    int frames = 0;
    int shots = 0;
    for (float shown = 0; shown < options.demoSeconds; shown += 1.0f) {
        frames += runtime.RunFor(1.0f);
        const std::filesystem::path file = folder / fmt::format("demo-{}.png", shots);
        if (driver.Screenshot(file.string()))
            ++shots;
    }
    std::printf("shudu: ran scene \"%s\" headless for %d frames (%.2f s of game time)\n",
                engine::SceneManager::GetActiveScene().name().c_str(), frames,
                engine::Time::time());
    std::printf("shudu: %d screenshot(s) in %s\n", shots, folder.string().c_str());
    std::printf("shudu: data folder %s\n", engine::Application::persistentDataPath().c_str());
    return 0;
}

int HeadlessApp::RunScript(const AppOptions& options) {
    const engine::PlaytestScript::Parsed parsed = engine::PlaytestScript::Load(*options.script);
    if (!parsed.script) {
        for (const std::string& error : parsed.errors)
            std::fprintf(stderr, "%s: %s\n", options.script->c_str(), error.c_str());
        return 2;
    }
    engine::HeadlessRuntime runtime(kFrameTime);
    engine::HeadlessDriver driver(runtime);
    if (!openScene(runtime, options))
        return 2;
    engine::PlaytestRunner runner(driver, std::cout);
    const bool held = runner.Run(*parsed.script);
    std::cout.flush();
    return held ? 0 : 1;
}
