// An idle frame of the board screen: classic level 1 wired and drawn, a cell
// selected with its marks, the clock running, no input. CPU time and heap
// allocations per frame (the goal is zero), with the UI rendered offscreen
// each frame and without.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/AllocCounter.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiRenderer.h"
#include "screens/GameScene.h"
#include "screens/ScreenRegistration.h"
#include "shell/GameMgr.h"
#include "shell/ShellPlatform.h"
#include "shell/ShellRegistration.h"
#include "shell/Timer.h"
#include "shell/UIButton.h"

namespace {

void openBoard(engine::HeadlessRuntime& runtime, engine::HeadlessDriver& driver) {
    static const bool registered = [] {
        engine::RegisterUiComponents();
        RegisterShellComponents();
        RegisterScreenComponents();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "shudu-bench-board";
        std::filesystem::remove_all(data);
        engine::Application::SetPersistentDataPath(data.string());
        InstallStoragePlatform();
        return true;
    }();
    (void)registered;
    GameData& data = GameData::instance();
    data.GetGameData();
    data.gameMoude = 1;
    data._level = 1;
    runtime.LoadScene("GameScene");
    GameMgr::instance().Init();
    runtime.StepFrames(12);
    driver.Click(GameScene::Instance->_allGrid[4][4]->gameObject());
    runtime.StepFrames(3);
}

void report(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

// The clock fires once a second of game time (its label and a log line);
// every other frame should cost nothing on the heap.
void BM_BoardIdleFrame(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openBoard(runtime, driver);
    const long long before = bench_support::Allocations();
    for (auto _ : state)
        runtime.Step();
    report(state, before);
}
BENCHMARK(BM_BoardIdleFrame);

// The same with the clock stopped, so that no frame has a firing in it.
void BM_BoardIdleFrameClockStopped(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openBoard(runtime, driver);
    GameScene::Instance->_time->Pause();
    runtime.StepFrames(3);
    const long long before = bench_support::Allocations();
    for (auto _ : state)
        runtime.Step();
    report(state, before);
}
BENCHMARK(BM_BoardIdleFrameClockStopped);

void BM_BoardIdleFrameRendered(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openBoard(runtime, driver);
    engine::OffscreenTarget target(720, 1640);
    engine::UiRenderer renderer;
    renderer.Render(target.renderer());
    runtime.Step();
    renderer.Render(target.renderer());
    const long long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step();
        renderer.Render(target.renderer());
    }
    report(state, before);
}
BENCHMARK(BM_BoardIdleFrameRendered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
