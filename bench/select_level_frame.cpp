// An idle frame of the level select screen: the classic table's whole level
// grid built (most of it scrolled out of sight), no input. CPU time and heap
// allocations per frame: stepped only (argument 0), and as the window runs it
// (1): stepped, recorded and compared with the frame shown, drawing only what
// changed (nothing here).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/AllocCounter.h"
#include "bench/support/RecordedWindow.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/ui/UiRegistration.h"
#include "screens/ScreenRegistration.h"
#include "shell/ShellPlatform.h"
#include "shell/ShellRegistration.h"

namespace {

void BM_SelectLevelIdleFrame(benchmark::State& state) {
    engine::RegisterUiComponents();
    RegisterShellComponents();
    RegisterScreenComponents();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "shudu-bench-select";
    std::filesystem::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    InstallStoragePlatform();
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    engine::HeadlessDriver driver(runtime);
    GameData::instance().GetGameData();
    GameData::instance().gameMoude = 1;
    runtime.LoadScene("SelectLevel");
    runtime.StepFrames(40);  // the grid is built a few items a frame

    bench_support::RecordedWindow window(runtime);
    window.Settle();
    const long long before = bench_support::Allocations();
    const std::uint64_t drawnBefore = window.drawn();
    const bool record = state.range(0) != 0;
    for (auto _ : state) {
        if (record)
            window.Frame();
        else
            runtime.Step();
    }
    state.counters["allocs/frame"] =
        bench_support::PerFrame(state, static_cast<double>(bench_support::Allocations() - before));
    state.counters["drawn/frame"] =
        bench_support::PerFrame(state, static_cast<double>(window.drawn() - drawnBefore));
    state.counters["commands"] = static_cast<double>(window.commands());
}
BENCHMARK(BM_SelectLevelIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
