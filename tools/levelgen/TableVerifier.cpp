/*
 * Reads a level table, judges each level alone, then compares the levels with one another. The
 * single-level checks run on several threads, each writing only to the slots of the levels it
 * claimed. A serial pass after the join turns the results into problems in level order and looks
 * for falling Difficulty and repeats. The set of puzzles seen outlives a call, so one verifier
 * must serve all tables that are to be compared.
 */
#include "tools/levelgen/TableVerifier.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/SudokuSolver.h"
#include "framework/TextFile.h"
#include "technique/HumanSolver.h"
#include "tools/levelgen/PuzzleText.h"

namespace levelgen {

using technique::HumanSolver;
using technique::InfoOf;
using technique::Rating;
namespace {

// The problems of one level on its own; "" when it is sound.
std::string checkLevel(const InitLevelData& level, Mode mode, int& difficulty) {
    if (level.levelData.size() != static_cast<std::size_t>(kGridCells)) {
        return fmt::format("has {} cell values, not 81", level.levelData.size());
    }
    std::optional<Grid> puzzle = level.ToGrid();
    if (!puzzle)
        return "holds a value outside 0-9";
    // Counting up to 2 is enough to tell none, one and several apart.
    int solutions = SudokuSolver::CountSolutions(*puzzle, 2);
    if (solutions != 1)
        return solutions == 0 ? "has no solution" : "has more than one solution";
    Grid reached{};
    Rating rating = HumanSolver::Rate(*puzzle, Band::Beyond, &reached);
    Grid answer = *puzzle;
    SudokuSolver::FilledTry(answer, 0, 0);
    // A cell still 0 in reached was not solved and is passed over; only a digit that differs from
    // the answer counts as straying.
    for (int c = 0; c < kGridCells; ++c) {
        if (CellAt(reached, c) != 0 && CellAt(reached, c) != CellAt(answer, c)) {
            return "the human-style solve strays from the answer";
        }
    }
    if (!rating.valid)
        return "cannot be rated";
    difficulty = rating.Difficulty();
    if (!FitsMode(mode, rating.band())) {
        return fmt::format("needs {} (band {}), outside the {} band", InfoOf(rating.hardest).name,
                           static_cast<int>(rating.band()), ModeName(mode));
    }
    if (level.Difficulty != difficulty) {
        return fmt::format("has Difficulty {}, but rates {}", level.Difficulty, difficulty);
    }
    return {};
}

}  // namespace

TableReport TableVerifier::CheckFile(const std::string& path) {
    TableReport report;
    report.name = path;
    // A mode given in the options wins over the file name. The early returns below leave
    // report.mode empty, even when the mode was found.
    std::optional<Mode> mode = _options.mode ? _options.mode : ModeOfTableFile(path);
    if (!mode) {
        report.problems.push_back("no mode: name the file after its table or give --mode");
        return report;
    }
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        report.problems.push_back("cannot be read");
        return report;
    }
    std::optional<BaseLevelData> table = BaseLevelData::Parse(*text, path);
    if (!table) {
        report.problems.push_back("is no level table");
        return report;
    }
    return CheckTable(*table, *mode, path);
}

TableReport TableVerifier::CheckTable(const BaseLevelData& table, Mode mode,
                                      const std::string& name) {
    TableReport report;
    report.name = name;
    report.mode = mode;
    const auto& levels = table.initLevelData;
    report.levels = static_cast<int>(levels.size());
    if (_options.count && report.levels != *_options.count) {
        report.problems.push_back(
            fmt::format("has {} levels, not {}", report.levels, *_options.count));
    }
    std::vector<std::string> problems(levels.size());
    std::vector<int> difficulty(levels.size(), 0);
    std::atomic<std::size_t> claim{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, so the result slots need no lock.
        for (std::size_t i = claim++; i < levels.size(); i = claim++) {
            problems[i] = checkLevel(levels[i], mode, difficulty[i]);
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: jobs = 4 makes three workers, and jobs = 1
    // makes none.
    for (int j = 1; j < _options.jobs; ++j)
        workers.emplace_back(work);
    work();
    for (std::thread& t : workers)
        t.join();

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!problems[i].empty()) {
            report.problems.push_back(fmt::format("level {} {}", number, problems[i]));
            // A level that failed alone skips the order and repeat checks, and its puzzle is not
            // recorded in _seen. The next level is still compared with its Difficulty.
            continue;
        }
        // Equal neighbours pass: 3, 3, 5 is fine, while 3, 5, 4 reports level 3 as below level 2's
        // 5.
        if (i > 0 && levels[i].Difficulty < levels[i - 1].Difficulty) {
            report.problems.push_back(fmt::format("level {} has Difficulty {}, below level {}'s {}",
                                                  number, levels[i].Difficulty, number - 1,
                                                  levels[i - 1].Difficulty));
        }
        // ToGrid can be dereferenced here because a level without a grid already has a problem and
        // was skipped above.
        if (!_seen.insert(PuzzleLine(*levels[i].ToGrid())).second) {
            report.problems.push_back(fmt::format("level {} repeats an earlier puzzle", number));
        }
    }
    // An empty table has no minimum to dereference, so its range stays 0 to 0.
    if (!levels.empty()) {
        auto [low, high] = std::minmax_element(
            levels.begin(), levels.end(),
            [](const auto& a, const auto& b) { return a.Difficulty < b.Difficulty; });
        report.lowest = low->Difficulty;
        report.highest = high->Difficulty;
    }
    return report;
}

}  // namespace levelgen
