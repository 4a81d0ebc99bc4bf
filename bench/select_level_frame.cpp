// An idle frame of the level select screen: the classic table's whole level
// grid built (most of it scrolled out of sight), no input. CPU time and heap
// allocations per frame: stepped only (argument 0), and as the window runs it
// (1): stepped, recorded and compared with the frame shown, drawing only what
// changed (nothing here).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/AllocCounter.h"
#include "core/GameData.h"
#include "engine/core/Application.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RetainedFrame.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiRenderer.h"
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

    engine::OffscreenTarget target(720, 1640);
    engine::RetainedFrame retained(target.renderer());
    engine::UiRenderer renderer;
    for (int i = 0; i < 3; ++i) {
        runtime.Step();
        renderer.Record(target.renderer());
        retained.Update(false);
    }
    const long long before = bench_support::Allocations();
    const std::uint64_t updatesBefore = retained.updates();
    const bool record = state.range(0) != 0;
    for (auto _ : state) {
        runtime.Step();
        if (record) {
            renderer.Record(target.renderer());
            retained.Update(false);
        }
    }
    const auto perFrame = [&](double n) {
        return benchmark::Counter(n / static_cast<double>(state.iterations()));
    };
    state.counters["allocs/frame"] =
        perFrame(static_cast<double>(bench_support::Allocations() - before));
    state.counters["drawn/frame"] =
        perFrame(static_cast<double>(retained.updates() - updatesBefore));
    state.counters["commands"] =
        static_cast<double>(target.renderer().recorded().commands().size());
}
BENCHMARK(BM_SelectLevelIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
