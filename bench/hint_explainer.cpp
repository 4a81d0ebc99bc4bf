// One hint question: why an empty cell of a shipped level holds its digit,
// asked on the level as it starts (the longest walk, as nothing is filled in
// yet) for a cell of each table; and the slowest question the coverage walk
// of the shipped tables meets (`shudu-levels explain-coverage --slowest`).
#include <benchmark/benchmark.h>

#include <string>

#include "core/BaseLevelData.h"
#include "framework/TextFile.h"
#include "technique/HintExplainer.h"

namespace {

Grid level(const char* table, std::size_t number) {
    auto text = ReadTextFile(std::string(SHUDU_CONTENT_DIR "/Config/") + table);
    auto parsed = text ? BaseLevelData::Parse(*text, table) : std::nullopt;
    if (!parsed || parsed->initLevelData.size() < number)
        return Grid{};
    return parsed->initLevelData[number - 1].ToGrid().value_or(Grid{});
}

Grid firstLevel(const char* table) {
    return level(table, 1);
}

void explainEveryCell(benchmark::State& state, const char* table) {
    const Grid board = firstLevel(table);
    int cell = 0;
    for (auto _ : state) {
        while (CellAt(board, cell) != 0)
            cell = (cell + 1) % kGridCells;
        benchmark::DoNotOptimize(technique::HintExplainer::Explain(board, cell));
        cell = (cell + 1) % kGridCells;
    }
}

// Hard level 214 as it starts, r2c2: its explanation is the longest the walk
// meets, a run of chains.
void slowestQuestion(benchmark::State& state) {
    const Grid board = level("hardLevelData.json", 214);
    const int cell = 1 * kGridSize + 1;
    if (CellAt(board, cell) != 0) {
        state.SkipWithError("the cell is no longer empty: the table changed");
        return;
    }
    std::size_t steps = 0;
    for (auto _ : state) {
        auto hint = technique::HintExplainer::Explain(board, cell);
        steps = hint.steps.size();
        benchmark::DoNotOptimize(hint);
    }
    state.counters["steps"] = static_cast<double>(steps);
}

}  // namespace

BENCHMARK(slowestQuestion)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(explainEveryCell, simple, "speLevelData.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(explainEveryCell, classic, "norLevelData.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(explainEveryCell, hard, "hardLevelData.json")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
