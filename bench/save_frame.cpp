// What a save costs the frame it is made in: a frame that changes the score
// (as a digit entry does: the whole player save rewritten, fsynced twice)
// against a frame without a save, with the write done on the main thread as
// it used to be and on the save writer's thread. p50/p99/max frame times in
// ms; the goal is no frame over 16 ms because of a save. The save goes to a
// folder on the same disk as the temp folder (SHUDU_BENCH_DIR overrides).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/headless/HeadlessRuntime.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    const char* chosen = std::getenv("SHUDU_BENCH_DIR");  // NOLINT: read-only use
    fs::path base = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
    fs::path folder = base / "shudu-bench-save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Saves in its Update when asked, as the board does on an entry.
class Saver final : public engine::MonoBehaviour {
public:
    ConfigTable* table = nullptr;
    bool save = false;
    int score = 0;

protected:
    void Update() override {
        if (save && table != nullptr)
            table->SaveScore(++score);
    }
};

void run(benchmark::State& state, bool save, bool background) {
    const fs::path folder = benchFolder();
    auto table = std::make_unique<ConfigTable>(
        ConfigTable::Platform{[folder] { return folder.string(); }, {}, background});
    table->LoadPlayerData();  // the first-start save
    table->Flush();
    engine::HeadlessRuntime runtime;
    Saver& saver = engine::GameObject::Create("saver").AddComponent<Saver>();
    saver.table = table.get();
    saver.save = save;
    runtime.StepFrames(2);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step();
        const auto took = std::chrono::steady_clock::now() - start;
        ms.push_back(std::chrono::duration<double, std::milli>(took).count());
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        // A player enters a digit now and then, not every frame: let the
        // writer keep up, outside the timed frame.
        if (save && background) {
            state.PauseTiming();
            table->Flush();
            state.ResumeTiming();
        }
    }
    table->Flush();
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms.empty() ? 0.0
                          : ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
    table.reset();
    fs::remove_all(folder);
}

void BM_FrameWithoutSave(benchmark::State& state) {
    run(state, false, true);
}
void BM_FrameWithSave_MainThread(benchmark::State& state) {
    run(state, true, false);
}
void BM_FrameWithSave_WriterThread(benchmark::State& state) {
    run(state, true, true);
}

BENCHMARK(BM_FrameWithoutSave)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSave_MainThread)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithSave_WriterThread)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
