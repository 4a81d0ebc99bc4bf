// Puzzle generation per mode, one puzzle per iteration on one thread: the
// attempts a mode needs on average (the rest do not fit its band) are part
// of the time. Also the check of the shipped tables as CI runs it.

#include <benchmark/benchmark.h>

#include <thread>

#include "tools/levelgen/Generator.h"
#include "tools/levelgen/TableVerifier.h"

namespace {

using levelgen::Generator;
using levelgen::Mode;

void BM_Generate(benchmark::State& state, Mode mode) {
    Generator::Options options;
    options.mode = mode;
    options.seed = 2024;
    uint64_t index = 0, attempts = 0;
    for (auto _ : state) {
        std::optional<levelgen::Level> level;
        while (!level) {
            level = Generator::Attempt(options, index++);
            ++attempts;
        }
        benchmark::DoNotOptimize(level);
    }
    state.counters["attempts_per_puzzle"] =
        static_cast<double>(attempts) / static_cast<double>(state.iterations());
}

void BM_VerifyShippedTables(benchmark::State& state) {
    levelgen::TableVerifier::Options options;
    options.count = 300;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        levelgen::TableVerifier verifier(options);
        for (const char* table : {"speLevelData", "norLevelData", "hardLevelData"}) {
            auto report =
                verifier.CheckFile(std::string(SHUDU_CONTENT_DIR) + "/Config/" + table + ".json");
            if (!report.Ok())
                state.SkipWithError(report.problems.front().c_str());
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Generate, simple, Mode::Simple)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, classic, Mode::Classic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Generate, hard, Mode::Hard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyShippedTables)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
