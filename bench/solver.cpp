// Filled_try against the plain depth-first search it replaces.
//
// Sets: the three shipped level tables; sparse minimal puzzles (bench/data/
// sparse.txt, and sparse19.txt of at most 19 givens); the hardest known puzzles (hardest.txt);
// puzzles built against row-major backtracking (anti-backtracking.txt). For every set the fast
// solver reports its mean, median, p99.9 and worst time per puzzle and the
// size of its search trees; the plain search
// runs once over every set, each puzzle within a budget. With --slow, the plain search also meets
// the puzzle that is worst for it, capped at 60 s, for the speed-up there.
//
// SHUDU_SOLVER_PUZZLES=FILE adds a set "extra" read from FILE (one puzzle a line, '.' or '0'
// for an empty cell), for lists kept outside the tree such as the published 17-given list;
// the plain search skips it, since such a list takes it hours.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "tests/core/SolverReference.h"
#include "tools/levelgen/PuzzleText.h"

namespace {

using Clock = std::chrono::steady_clock;

// The puzzle sets live beside this file; content/ is its sibling.
const std::string kDataDir = std::string(SHUDU_CONTENT_DIR) + "/../bench/data/";

std::vector<Grid> puzzleFile(const std::string& path) {
    std::ifstream in(path);
    std::vector<Grid> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (auto g = levelgen::ParsePuzzleLine(line))
            puzzles.push_back(*g);
    }
    if (puzzles.empty())
        std::fprintf(stderr, "no puzzles in %s\n", path.c_str());
    return puzzles;
}

std::vector<Grid> puzzleLines(const std::string& name) {
    return puzzleFile(kDataDir + name);
}

std::vector<Grid> shippedTables() {
    std::vector<Grid> puzzles;
    for (const char* table : {"speLevelData", "norLevelData", "hardLevelData"}) {
        auto text = ReadTextFile(std::string(SHUDU_CONTENT_DIR) + "/Config/" + table + ".json");
        auto parsed = text ? BaseLevelData::Parse(*text, table) : std::nullopt;
        if (!parsed)
            continue;
        for (const InitLevelData& level : parsed->initLevelData) {
            if (auto g = level.ToGrid())
                puzzles.push_back(*g);
        }
    }
    return puzzles;
}

struct Set {
    const char* name;
    std::vector<Grid> puzzles;
    bool plain = true;  // whether the plain search runs over it too
};

const std::vector<Set>& sets() {
    static const std::vector<Set> all = [] {
        std::vector<Set> sets = {
            {"shipped", shippedTables()},
            {"sparse", puzzleLines("sparse.txt")},
            {"sparse19", puzzleLines("sparse19.txt")},
            {"hardest", puzzleLines("hardest.txt")},
            {"anti_backtracking", puzzleLines("anti-backtracking.txt")},
        };
        if (const char* extra = std::getenv("SHUDU_SOLVER_PUZZLES"); extra && *extra)
            sets.push_back({"extra", puzzleFile(extra), false});
        return sets;
    }();
    return all;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct PuzzleFigures {
    double micros = 0;  // the best of a few runs, so one slow moment does not pass for its time
    long nodes = 0;     // states the search propagated
};

std::vector<PuzzleFigures> perPuzzle(const std::vector<Grid>& puzzles) {
    std::vector<PuzzleFigures> figures;
    for (const Grid& puzzle : puzzles) {
        PuzzleFigures f{1e300, 0};
        for (int run = 0; run < 5; ++run) {
            Grid g = puzzle;
            long nodes = 0;
            auto start = Clock::now();
            benchmark::DoNotOptimize(SudokuSolver::FilledTry(g, 0, 0, &nodes));
            f.micros = std::min(f.micros, microsSince(start));
            f.nodes = nodes;
        }
        figures.push_back(f);
    }
    return figures;
}

// The value below which a share q of the sorted values lie.
double quantile(const std::vector<double>& sorted, double q) {
    const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

// Per puzzle: mean, median, p99.9 and worst time, and mean and largest tree.
void BM_FilledTry(benchmark::State& state, const Set* set) {
    const std::vector<Grid>& puzzles = set->puzzles;
    if (puzzles.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) {
            Grid g = puzzle;
            benchmark::DoNotOptimize(SudokuSolver::FilledTry(g, 0, 0));
        }
    }
    const std::vector<PuzzleFigures> figures = perPuzzle(puzzles);
    std::vector<double> times, nodes;
    for (const PuzzleFigures& f : figures) {
        times.push_back(f.micros);
        nodes.push_back(static_cast<double>(f.nodes));
    }
    std::sort(times.begin(), times.end());
    std::sort(nodes.begin(), nodes.end());
    const auto n = static_cast<double>(puzzles.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
    state.counters["puzzles"] = n;
    state.counters["mean_us"] = std::accumulate(times.begin(), times.end(), 0.0) / n;
    state.counters["median_us"] = quantile(times, 0.5);
    state.counters["p999_us"] = quantile(times, 0.999);
    state.counters["worst_us"] = times.back();
    state.counters["mean_nodes"] = std::accumulate(nodes.begin(), nodes.end(), 0.0) / n;
    state.counters["worst_nodes"] = nodes.back();
}

// The plain search once over a set; its mean and worst per puzzle. A puzzle
// gets at most kPlainBudget digits tried (a quarter of a second or so): one
// that needs more counts with the time it had, as "capped", and the mean is
// then a lower bound.
constexpr uint64_t kPlainBudget = 10'000'000;

void BM_PlainSearch(benchmark::State& state, const Set* set) {
    const std::vector<Grid>& puzzles = set->puzzles;
    double worst = 0, total = 0;
    int capped = 0;
    for (auto _ : state) {
        for (const Grid& puzzle : puzzles) {
            Grid g = puzzle;
            reference::Budget budget{kPlainBudget};
            auto start = Clock::now();
            benchmark::DoNotOptimize(reference::Filled_try(g, 0, 0, &budget));
            double us = microsSince(start);
            worst = std::max(worst, us);
            total += us;
            capped += budget.spent ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(puzzles.size()));
    state.counters["mean_us"] = total / static_cast<double>(puzzles.size() * state.iterations());
    state.counters["worst_us"] = worst;
    state.counters["capped"] = capped / static_cast<double>(state.iterations());
}

// The plain search has no clock, so its cap is a budget of digits tried:
// runs with growing budgets, the last one sized from the speed seen so far to
// take about 60 s. Sets seconds, and whether the search was cut off there.
void plainCapped(const Grid& puzzle, double& seconds, bool& capped) {
    uint64_t budget = 5'000'000;
    for (;;) {
        Grid g = puzzle;
        reference::Budget b{budget};
        auto start = Clock::now();
        reference::Filled_try(g, 0, 0, &b);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        capped = b.spent;
        if (!b.spent || seconds >= 55)
            return;
        const double perSecond = static_cast<double>(budget) / std::max(seconds, 1e-3);
        budget = std::min(budget * 8, static_cast<uint64_t>(perSecond * 60));
    }
}

// Ranks the anti-backtracking and hardest puzzles by plain runs with a
// growing budget, keeping those that use it all, for as long as a round stays
// short; gives the worst the full 60 s; and sets the fast solver's time on it
// beside that.
void BM_PlainWorstCase(benchmark::State& state) {
    std::vector<const Grid*> left;
    for (const Set& set : sets()) {
        if (std::strcmp(set.name, "anti_backtracking") != 0 &&
            std::strcmp(set.name, "hardest") != 0) {
            continue;
        }
        for (const Grid& puzzle : set.puzzles)
            left.push_back(&puzzle);
    }
    if (left.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    const Grid* worst = left.front();
    for (uint64_t budget = 1'000'000; left.size() > 1; budget *= 4) {
        std::vector<const Grid*> spentAll;
        uint64_t mostSpent = 0;
        auto start = Clock::now();
        for (const Grid* puzzle : left) {
            Grid g = *puzzle;
            reference::Budget b{budget};
            reference::Filled_try(g, 0, 0, &b);
            if (b.spent)
                spentAll.push_back(puzzle);
            if (budget - b.left > mostSpent) {
                mostSpent = budget - b.left;
                worst = puzzle;
            }
        }
        if (spentAll.empty())
            break;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double nextRound =
            4 * seconds * static_cast<double>(spentAll.size()) / static_cast<double>(left.size());
        left = spentAll;
        worst = left.front();
        if (nextRound > 30)
            break;  // all of these are past a short run's reach anyway
    }
    double plainSeconds = 0;
    bool capped = false;
    for (auto _ : state)
        plainCapped(*worst, plainSeconds, capped);
    const double fastMicros = perPuzzle({*worst}).front().micros;
    state.counters["plain_s"] = plainSeconds;
    state.counters["plain_capped"] = capped ? 1 : 0;
    state.counters["fast_us"] = fastMicros;
    // With the plain search capped, the true speed-up is at least this.
    state.counters["speedup"] = plainSeconds * 1e6 / fastMicros;
    std::fprintf(stderr, "the plain search's worst puzzle: %s\n",
                 levelgen::PuzzleLine(*worst).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // --slow is ours; Google Benchmark must not see it.
    bool slow = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--slow") == 0) {
            slow = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    for (const Set& set : sets()) {
        benchmark::RegisterBenchmark((std::string("FilledTry/") + set.name).c_str(), BM_FilledTry,
                                     &set)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Set& set : sets()) {
        if (!set.plain)
            continue;
        benchmark::RegisterBenchmark((std::string("PlainSearch/") + set.name).c_str(),
                                     BM_PlainSearch, &set)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    if (slow) {
        benchmark::RegisterBenchmark("PlainSearch/worst_case", BM_PlainWorstCase)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
