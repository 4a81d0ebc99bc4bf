// One hint question: why an empty cell of a shipped level holds its digit,
// asked on the level as it starts (the longest walk, as nothing is filled in
// yet) for a cell of each table.
#include <benchmark/benchmark.h>

#include <string>

#include "core/BaseLevelData.h"
#include "framework/TextFile.h"
#include "technique/HintExplainer.h"

namespace {

Grid firstLevel(const char* table) {
    auto text = ReadTextFile(std::string(SHUDU_CONTENT_DIR "/Config/") + table);
    auto parsed = text ? BaseLevelData::Parse(*text, table) : std::nullopt;
    return parsed ? parsed->initLevelData.front().ToGrid().value_or(Grid{}) : Grid{};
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

}  // namespace

BENCHMARK_CAPTURE(explainEveryCell, simple, "speLevelData.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(explainEveryCell, classic, "norLevelData.json")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(explainEveryCell, hard, "hardLevelData.json")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
