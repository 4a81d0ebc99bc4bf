#include "tools/levelgen/ExplainCoverage.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "technique/HintExplainer.h"

namespace levelgen {

using technique::HintExplainer;
using technique::HintOutcome;

namespace {

using Clock = std::chrono::steady_clock;

struct LevelTally {
    long questions = 0;
    long explained = 0;
    double totalMicros = 0;
    double maxMicros = 0;
    std::vector<std::string> beyond;
    std::vector<std::string> wrong;
    std::string problem;
};

// Row and column as the player counts them, from 1 at the top left.
std::string cellName(int cell) {
    return fmt::format("r{}c{}", cell / kGridSize + 1, cell % kGridSize + 1);
}

LevelTally walk(const InitLevelData& level, int number) {
    LevelTally tally;
    std::optional<Grid> puzzle = level.ToGrid();
    Grid answer = puzzle.value_or(Grid{});
    if (!puzzle || !SudokuSolver::FilledTry(answer, 0, 0)) {
        tally.problem = fmt::format("level {} has no answer", number);
        return tally;
    }
    Grid board = *puzzle;
    std::vector<int> open;
    for (int c = 0; c < kGridCells; ++c) {
        if (CellAt(board, c) == 0)
            open.push_back(c);
    }
    for (std::size_t step = 0; step < open.size(); ++step) {
        for (std::size_t i = step; i < open.size(); ++i) {
            const int cell = open[i];
            const auto start = Clock::now();
            const auto hint = HintExplainer::Explain(board, cell);
            const double micros =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            ++tally.questions;
            tally.totalMicros += micros;
            tally.maxMicros = std::max(tally.maxMicros, micros);
            const std::string where =
                fmt::format("level {} step {} {}", number, step, cellName(cell));
            if (hint.outcome != HintOutcome::Forced)
                tally.beyond.push_back(where);
            else if (hint.digit != CellAt(answer, cell))
                tally.wrong.push_back(where);
            else
                ++tally.explained;
        }
        CellAt(board, open[step]) = CellAt(answer, open[step]);
    }
    return tally;
}

}  // namespace

CoverageReport ExplainCoverage::CheckFile(const std::string& path) const {
    std::optional<std::string> text = ReadTextFile(path);
    std::optional<BaseLevelData> table = text ? BaseLevelData::Parse(*text, path) : std::nullopt;
    if (!table) {
        CoverageReport report;
        report.name = path;
        report.problems.push_back("is no readable level table");
        return report;
    }
    return CheckTable(*table, path);
}

CoverageReport ExplainCoverage::CheckTable(const BaseLevelData& table,
                                           const std::string& name) const {
    const auto& levels = table.initLevelData;
    const std::size_t count = std::min(
        levels.size(),
        static_cast<std::size_t>(_options.levels.value_or(static_cast<int>(levels.size()))));
    std::vector<LevelTally> tallies(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            tallies[i] = walk(levels[i], static_cast<int>(i) + 1);
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < std::max(1, _options.jobs); ++j)
        workers.emplace_back(work);
    work();
    for (auto& w : workers)
        w.join();

    CoverageReport report;
    report.name = name;
    report.levels = static_cast<int>(count);
    double total = 0;
    for (LevelTally& t : tallies) {
        report.questions += t.questions;
        report.explained += t.explained;
        total += t.totalMicros;
        report.maxMicros = std::max(report.maxMicros, t.maxMicros);
        report.beyond.insert(report.beyond.end(), t.beyond.begin(), t.beyond.end());
        report.wrong.insert(report.wrong.end(), t.wrong.begin(), t.wrong.end());
        if (!t.problem.empty())
            report.problems.push_back(t.problem);
    }
    report.meanMicros = report.questions > 0 ? total / static_cast<double>(report.questions) : 0;
    return report;
}

}  // namespace levelgen
