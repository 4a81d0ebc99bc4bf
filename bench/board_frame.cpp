// An idle frame of the board screen: classic level 1 wired and drawn, a cell
// selected with its marks, the clock running, no input. CPU time and heap
// allocations per frame (the goal is zero): stepped only; stepped and
// recorded as the window does, drawing only what changed; and stepped and
// rendered whole offscreen each frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/AllocCounter.h"
#include "bench/support/RecordedWindow.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Text.h"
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
        bench_support::PerFrame(state, static_cast<double>(bench_support::Allocations() - before));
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

// What the window does each frame: the frame is recorded and compared with
// the one shown; only the clock's second redraws, and only its label (its
// new texture is the only allocation). Argument 1 stops the clock.
void BM_BoardIdleFrameRecorded(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openBoard(runtime, driver);
    if (state.range(0) != 0)
        GameScene::Instance->_time->Pause();
    bench_support::RecordedWindow window(runtime);
    window.Settle();
    const long long before = bench_support::Allocations();
    const std::uint64_t drawnBefore = window.drawn();
    for (auto _ : state)
        window.Frame();
    report(state, before);
    state.counters["drawn/frame"] =
        bench_support::PerFrame(state, static_cast<double>(window.drawn() - drawnBefore));
}
BENCHMARK(BM_BoardIdleFrameRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// The idle board recorded as the window does, with notes in every empty
// cell of the top three rows and the notes of one digit lit, the clock
// stopped: notes must cost an idle frame no allocation either.
void BM_BoardIdleFrameWithNotes(benchmark::State& state) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    openBoard(runtime, driver);
    GameScene& screen = *GameScene::Instance;
    driver.Click(screen._btnNotes->gameObject());
    UIButton* shown = nullptr;
    for (int y = 6; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const engine::Ref<UIButton>& cell = screen._allGrid[y][x];
            if (!GameScene::labelOf(cell)->text().empty()) {
                shown = cell.get();
                continue;
            }
            driver.Click(cell->gameObject());
            for (int d : {1, 4, 5, 7, 9})
                driver.Click(screen._btnShuzi[static_cast<std::size_t>(d - 1)]->gameObject());
        }
    }
    driver.Click(shown->gameObject());
    screen._time->Pause();
    bench_support::RecordedWindow window(runtime);
    window.Settle();
    const long long before = bench_support::Allocations();
    for (auto _ : state)
        window.Frame();
    report(state, before);
}
BENCHMARK(BM_BoardIdleFrameWithNotes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
