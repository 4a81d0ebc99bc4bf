#include "HeadlessApp.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "AppStartup.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/PlaytestRunner.h"
#include "engine/headless/PlaytestScript.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr const char* kDemoScript = "Demo/demo.script";

// An empty folder for the demo's save, preferences and logs.
std::filesystem::path freshDemoFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "demo-data";
    // The error_code overloads report a failure here instead of throwing; the path is returned
    // either way.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder;
}

// On failure the message is already printed, and the caller just picks its status: 1 for the demo,
// 2 for a script.
bool openScene(engine::HeadlessRuntime& runtime, const AppOptions& options) {
    const std::string scene = AppStartup::FirstScene(options);
    if (!runtime.LoadScene(scene)) {
        std::fprintf(stderr, "shudu: cannot open scene %s\n", scene.c_str());
        return false;
    }
    AppStartup::StartShell();
    return true;
}

}  // namespace

int HeadlessApp::RunDemo(const AppOptions& options) {
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The demo plays a first start; it keeps the player's own save out of it
    // unless a data folder was asked for.
    if (!options.dataDir)
        engine::Application::SetPersistentDataPath(freshDemoFolder().string());

    const std::optional<std::string> source = engine::Resources::LoadText(kDemoScript);
    const engine::PlaytestScript::Parsed parsed =
        engine::PlaytestScript::Parse(source.value_or(""));
    if (!source || !parsed.script) {
        std::fprintf(stderr, "shudu: the demo script %s cannot be read\n", kDemoScript);
        return 1;
    }
    engine::HeadlessRuntime runtime(kFrameTime);
    // A backend's answers come in real time; the frames wait for them.
    runtime.setKeepToRealTime(true);
    engine::HeadlessDriver driver(runtime);
    if (!openScene(runtime, options))
        return 1;
    std::ostringstream report;
    engine::PlaytestRunner runner(driver, report);
    runner.SetOutputFolder(folder);
    const bool held = runner.Run(*parsed.script);
    std::printf("shudu: played the demo headless (%.2f s of game time), now on \"%s\"\n",
                engine::Time::time(), engine::SceneManager::GetActiveScene().name().c_str());
    std::printf("shudu: screenshots in %s\n", folder.string().c_str());
    std::printf("shudu: data folder %s\n", engine::Application::persistentDataPath().c_str());
    // A data folder that already holds consent or progress skips some steps
    // of the demo; that is worth a note, not a failure.
    if (!held)
        std::fprintf(stderr, "shudu: some demo steps did not apply here:\n%s",
                     report.str().c_str());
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
    // A backend's answers come in real time; the frames wait for them.
    runtime.setKeepToRealTime(true);
    engine::HeadlessDriver driver(runtime);
    if (!openScene(runtime, options))
        return 2;
    engine::PlaytestRunner runner(driver, std::cout);
    const bool held = runner.Run(*parsed.script);
    std::cout.flush();
    return held ? 0 : 1;
}
