/*
 * Measures how far HintExplainer can justify a puzzle's answer, and how long it takes over it.
 * CheckFile reads and parses a table and hands it to CheckTable, which shares the levels out among
 * threads. walk plays one level along its solved answer, asks about the open cells before each
 * fill and gathers the results in a LevelTally of its own. Once the threads have joined, the
 * tallies are merged in level order into one CoverageReport, so apart from the timings the report
 * does not depend on the number of jobs.
 */
#include "tools/levelgen/ExplainCoverage.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>

#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "technique/HintExplainer.h"

namespace levelgen {

using technique::HintExplainer;
using technique::HintOutcome;

namespace {

// The time the asking thread ran: other work on the machine (builds, the
// other jobs) stretches wall time, and would pass for slow questions.
double threadMicros() {
    // The clock belongs to the calling thread, so only the difference of two readings taken on the
    // same thread means anything.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Timed {
    double micros = 0;
    std::string where;
};

// What one level yields. A single worker fills it without a lock, and it is read only after the
// join.
struct LevelTally {
    long questions = 0;
    long explained = 0;
    double totalMicros = 0;
    std::vector<double> micros;  // every question's
    std::vector<int> earlier;    // every explanation's earlier steps
    std::vector<Timed> slowest;  // at most the number asked for, slowest first
    std::vector<std::string> beyond;
    std::vector<std::string> wrong;
    std::string problem;
};

// Keeps the n slowest questions in slowest, slowest first.
void keepSlowest(std::vector<Timed>& slowest, Timed t, std::size_t n) {
    // A full list turns away a time that only equals its last one, so among equals the earlier
    // question stays.
    if (n == 0 || (slowest.size() == n && slowest.back().micros >= t.micros))
        return;
    // With n = 2 and times 9 and 5 kept, a 7 goes in before the 5, and the 5 is then dropped.
    auto at = std::find_if(slowest.begin(), slowest.end(),
                           [&](const Timed& s) { return s.micros < t.micros; });
    slowest.insert(at, std::move(t));
    if (slowest.size() > n)
        slowest.pop_back();
}

// Row and column as the player counts them, from 1 at the top left.
std::string cellName(int cell) {
    // With nine cells to a row, cell 31 gives 31 / 9 + 1 = 4 and 31 % 9 + 1 = 5, so r4c5.
    return fmt::format("r{}c{}", cell / kGridSize + 1, cell % kGridSize + 1);
}

LevelTally walk(const InitLevelData& level, int number, std::size_t slowest) {
    LevelTally tally;
    std::optional<Grid> puzzle = level.ToGrid();
    Grid answer = puzzle.value_or(Grid{});
    // FilledTry writes the solution into answer, while puzzle keeps the givens for the board
    // below. A level that gives no grid is never passed to the solver.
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
    // At each step the cells before open[step] already hold their answer, so only the rest are
    // asked about. A level with 50 empty cells gives 50 + 49 + ... + 1 = 1275 questions.
    for (std::size_t step = 0; step < open.size(); ++step) {
        for (std::size_t i = step; i < open.size(); ++i) {
            const int cell = open[i];
            const double start = threadMicros();
            const auto hint = HintExplainer::Explain(board, cell);
            const double micros = threadMicros() - start;
            ++tally.questions;
            tally.totalMicros += micros;
            tally.micros.push_back(micros);
            const std::string where =
                fmt::format("level {} step {} {}", number, step, cellName(cell));
            keepSlowest(tally.slowest, {micros, where}, slowest);
            // Each question ends in exactly one of three ways: beyond, wrong or explained.
            if (hint.outcome != HintOutcome::Forced)
                tally.beyond.push_back(where);
            else if (hint.digit != CellAt(answer, cell))
                tally.wrong.push_back(where);
            else {
                ++tally.explained;
                // The last step settles the asked cell itself, so it is not counted as an earlier
                // one.
                tally.earlier.push_back(static_cast<int>(hint.steps.size()) - 1);
            }
        }
        // The fill takes the answer's digit whatever the hint said, so one failed explanation
        // cannot spoil the later questions.
        CellAt(board, open[step]) = CellAt(answer, open[step]);
    }
    return tally;
}

void summarizeEarlier(std::vector<int> earlier, CoverageReport& report) {
    if (earlier.empty())
        return;
    std::sort(earlier.begin(), earlier.end());
    long total = 0;
    for (int n : earlier) {
        total += n;
        // The last slot gathers everything from 3 up: an explanation with 5 earlier steps counts
        // in slot 3.
        ++report.earlierCounts[static_cast<std::size_t>(std::min(n, 3))];
    }
    report.meanEarlier = static_cast<double>(total) / static_cast<double>(earlier.size());
    // An even count takes the lower of the two middle values: of 4 sorted values, index 3 / 2 = 1.
    report.medianEarlier = earlier[(earlier.size() - 1) / 2];
    report.p90Earlier = earlier[(earlier.size() - 1) * 9 / 10];
    report.maxEarlier = earlier.back();
}

}  // namespace

CoverageReport ExplainCoverage::CheckFile(const std::string& path) const {
    std::optional<std::string> text = ReadTextFile(path);
    std::optional<BaseLevelData> table = text ? BaseLevelData::Parse(*text, path) : std::nullopt;
    if (!table) {
        CoverageReport report;
        report.name = path;
        // The problem makes Complete() false, which the counts alone, 0 of 0, would not.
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
    // The slots exist before the threads start and the vector is never resized after that, so
    // workers can write to different slots without a lock.
    std::vector<LevelTally> tallies(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one worker only, and a worker that finishes a
        // short level simply takes the next.
        for (std::size_t i = next++; i < count; i = next++)
            tallies[i] = walk(levels[i], static_cast<int>(i) + 1,
                              static_cast<std::size_t>(std::max(0, _options.slowest)));
    };
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works too: 4 jobs are 3 new threads and this
    // one.
    for (int j = 1; j < std::max(1, _options.jobs); ++j)
        workers.emplace_back(work);
    work();
    for (auto& w : workers)
        w.join();

    CoverageReport report;
    report.name = name;
    report.levels = static_cast<int>(count);
    double total = 0;
    std::vector<double> micros;
    std::vector<int> earlier;
    std::vector<Timed> slowest;
    for (LevelTally& t : tallies) {
        micros.insert(micros.end(), t.micros.begin(), t.micros.end());
        earlier.insert(earlier.end(), t.earlier.begin(), t.earlier.end());
        // Each level kept as many as the whole report may name, so the overall slowest are surely
        // among them.
        for (Timed& s : t.slowest)
            keepSlowest(slowest, std::move(s), static_cast<std::size_t>(_options.slowest));
        report.questions += t.questions;
        report.explained += t.explained;
        total += t.totalMicros;
        report.beyond.insert(report.beyond.end(), t.beyond.begin(), t.beyond.end());
        report.wrong.insert(report.wrong.end(), t.wrong.begin(), t.wrong.end());
        if (!t.problem.empty())
            report.problems.push_back(t.problem);
    }
    report.meanMicros = report.questions > 0 ? total / static_cast<double>(report.questions) : 0;
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        // The index rounds down: of 201 sorted times it is 200 * 99 / 100 = 198, leaving two above
        // it.
        report.p99Micros = micros[(micros.size() - 1) * 99 / 100];
        report.maxMicros = micros.back();
    }
    summarizeEarlier(std::move(earlier), report);
    for (const Timed& s : slowest)
        report.slowest.push_back(fmt::format("{:.1f} us {}", s.micros, s.where));
    return report;
}

}  // namespace levelgen
