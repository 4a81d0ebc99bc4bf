// One frame of each screen, stepped and rendered whole offscreen (720 × 1640,
// SDL's software renderer), as a frame that changes everywhere costs: the
// start screen under its consent popup on a first start, the level select
// with the classic grid built, the board of classic level 1 with a cell
// selected, and the board under its pause and settings popups.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiRenderer.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDKMono.h"
#include "screens/GameScene.h"
#include "screens/ScreenRegistration.h"
#include "shell/GameMgr.h"
#include "shell/ShellPlatform.h"
#include "shell/ShellRegistration.h"
#include "shell/UIButton.h"
#include "shell/sound.h"

namespace {

void registerOnce() {
    static const bool registered = [] {
        engine::AudioSettings audio;
        audio.headless = true;
        engine::Platform::SetAudioSettings(audio);
        engine::RegisterUiComponents();
        RegisterShellComponents();
        sound::Register();
        Velkor::Framework::Device::DeviceMono::Register();
        Velkor::Framework::SDK::AnySDKMono::Register();
        RegisterScreenComponents();
        InstallStoragePlatform();
        return true;
    }();
    (void)registered;
}

// A fresh data folder each time: the start screen shows its first-start popup.
void freshData(const char* name) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
}

void openScreen(engine::HeadlessRuntime& runtime, const char* scene) {
    registerOnce();
    GameData& data = GameData::instance();
    data.GetGameData();
    data.gameMoude = 1;
    data._level = 1;
    runtime.LoadScene(scene);
    GameMgr::instance().Init();
    // The level grid is built a few items a frame; the board behind its mask.
    runtime.StepFrames(40);
}

void renderFrames(benchmark::State& state, engine::HeadlessRuntime& runtime) {
    engine::OffscreenTarget target(720, 1640);
    engine::UiRenderer renderer;
    for (int i = 0; i < 3; ++i) {
        runtime.Step();
        renderer.Render(target.renderer());
    }
    for (auto _ : state) {
        runtime.Step();
        renderer.Render(target.renderer());
    }
    state.counters["commands"] =
        static_cast<double>(target.renderer().recorded().commands().size());
}

void BM_StartScreenFrame(benchmark::State& state) {
    freshData("shudu-bench-screens-start");
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    openScreen(runtime, "StartGame");
    renderFrames(state, runtime);
}
BENCHMARK(BM_StartScreenFrame)->Unit(benchmark::kMillisecond);

void BM_SelectLevelFrame(benchmark::State& state) {
    freshData("shudu-bench-screens-select");
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    openScreen(runtime, "SelectLevel");
    renderFrames(state, runtime);
}
BENCHMARK(BM_SelectLevelFrame)->Unit(benchmark::kMillisecond);

// Argument: 0 the board alone, 1 under the pause popup, 2 under the settings popup.
void BM_BoardFrame(benchmark::State& state) {
    freshData("shudu-bench-screens-board");
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openScreen(runtime, "GameScene");
    driver.Click(GameScene::Instance->_allGrid[4][4]->gameObject());
    const char* popupButton = state.range(0) == 1   ? "timebg/btn_pause"
                              : state.range(0) == 2 ? "btn_setting"
                                                    : nullptr;
    if (popupButton != nullptr) {
        engine::GameObject* button = engine::HeadlessDriver::Find(popupButton);
        if (button == nullptr) {
            state.SkipWithError("no popup button");
            return;
        }
        driver.Click(*button);
        runtime.StepFrames(3);
    }
    renderFrames(state, runtime);
}
BENCHMARK(BM_BoardFrame)->ArgName("popup")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
