/*
 * Makes rated puzzles by filling a random grid and taking clues away while a test chosen by the
 * mode still holds. Generate hands out numbered attempts to threads in batches, and each attempt
 * builds, checks and rates one puzzle from its own random stream. Results are collected in attempt
 * order, freed of duplicates and sorted by difficulty. The threads share only the claim counter
 * and the result slots of the current batch.
 */
#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <numeric>
#include <set>
#include <string>
#include <thread>

#include "core/SudokuSolver.h"
#include "tools/levelgen/PuzzleText.h"

namespace levelgen {
namespace {

constexpr uint64_t kAttemptsPerLevel = 2000;  // give up long before this in practice

// False for a grid with no solution as well as for one with several.
bool unique(const Grid& g) {
    return SudokuSolver::CountSolutions(g, 2) == 1;
}

int givensOf(const Grid& g) {
    int n = 0;
    for (int c = 0; c < kGridCells; ++c)
        n += CellAt(g, c) != 0 ? 1 : 0;
    return n;
}

// Takes clues away in random order while keep() holds, down to floor givens.
template <typename Keep>
Grid reduce(Grid puzzle, Rng& rng, int floor, Keep&& keep) {
    // Each clue is tried once. With the uniqueness test that is enough: a clue needed now stays
    // needed when others go, so a floor of 0 leaves a minimal puzzle.
    std::array<int, kGridCells> order{};
    std::iota(order.begin(), order.end(), 0);
    rng.Shuffle(order);
    int givens = givensOf(puzzle);
    for (int c : order) {
        if (givens <= floor)
            break;
        const int32_t v = CellAt(puzzle, c);
        if (v == 0)
            continue;
        CellAt(puzzle, c) = 0;
        if (keep(puzzle)) {
            --givens;
        } else {
            CellAt(puzzle, c) = v;
        }
    }
    return puzzle;
}

// From a minimal puzzle, trades one clue for another and reduces again,
// keeping any result no larger, until it has at most maxGivens clues.
Grid sparse(Grid puzzle, const Grid& solution, Rng& rng, int maxGivens) {
    // The rounds may run out with the puzzle still above maxGivens; Attempt turns such a result
    // down.
    for (int round = 0; round < 3000 && givensOf(puzzle) > maxGivens; ++round) {
        Grid trial = puzzle;
        // Both picks walk forward from a random cell, wrapping from 80 to 0, to the next clue and
        // the next empty cell. The clue is cleared only after both walks, so the two cells always
        // differ.
        int out = rng.Below(kGridCells), in = rng.Below(kGridCells);
        while (CellAt(trial, out) == 0)
            out = (out + 1) % kGridCells;
        while (CellAt(trial, in) != 0)
            in = (in + 1) % kGridCells;
        CellAt(trial, out) = 0;
        CellAt(trial, in) = CellAt(solution, in);
        if (!unique(trial))
            continue;
        trial = reduce(trial, rng, 0, unique);
        // Taking a result of equal size lets the search move between puzzles instead of staying at
        // one that no single trade makes smaller.
        if (givensOf(trial) <= givensOf(puzzle))
            puzzle = trial;
    }
    return puzzle;
}

bool withinBand(const Grid& g, Band band) {
    Rating r = HumanSolver::Rate(g, band);
    return r.valid && r.band() <= band;
}

Grid makePuzzle(const Generator::Options& options, Rng& rng) {
    const Grid solution = Generator::RandomSolution(rng);
    switch (options.mode) {
        case Mode::Simple: {
            // Singles alone prove the solution unique; 32 to 40 clues keep it gentle.
            const int floor = 32 + rng.Below(9);
            return reduce(solution, rng, floor,
                          [](const Grid& g) { return withinBand(g, Band::Singles); });
        }
        case Mode::Classic:
            // Uniqueness is tested first, so a grid with several solutions is never rated here.
            return reduce(solution, rng, 0,
                          [](const Grid& g) { return unique(g) && withinBand(g, Band::Subsets); });
        case Mode::Hard:
            return reduce(solution, rng, 0, unique);
        case Mode::Sparse:
            return sparse(reduce(solution, rng, 0, unique), solution, rng, options.maxGivens);
    }
    return solution;
}

}  // namespace

Grid Generator::RandomSolution(Rng& rng) {
    // Three random boxes on the diagonal never clash; the solver completes
    // them, and the board's symmetries spread the result over all grids.
    Grid seed{};
    for (int b = 0; b < 3; ++b) {
        std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
        rng.Shuffle(digits);
        // Box 1 with k = 5 fills row 3 + 1 = 4, column 3 + 2 = 5.
        for (int k = 0; k < 9; ++k)
            seed[3 * b + k / 3][3 * b + k % 3] = digits[static_cast<std::size_t>(k)];
    }
    SudokuSolver::FilledTry(seed, 0, 0);
    auto lineOrder = [&rng] {
        std::array<int, 3> bands{0, 1, 2};
        rng.Shuffle(bands);
        std::array<int, 9> order{};
        for (std::size_t b = 0; b < 3; ++b) {
            std::array<int, 3> lines{0, 1, 2};
            rng.Shuffle(lines);
            for (std::size_t i = 0; i < 3; ++i)
                order[b * 3 + i] = bands[b] * 3 + lines[i];
        }
        return order;
    };
    const std::array<int, 9> rows = lineOrder(), cols = lineOrder();
    std::array<int, 10> relabel{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    rng.Shuffle(digits);
    for (std::size_t d = 0; d < 9; ++d)
        relabel[d + 1] = digits[d];
    const bool transpose = rng.Below(2) == 1;
    Grid out{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int sr = rows[static_cast<std::size_t>(r)], sc = cols[static_cast<std::size_t>(c)];
            int v = transpose ? seed[sc][sr] : seed[sr][sc];
            out[r][c] = relabel[static_cast<std::size_t>(v)];
        }
    }
    return out;
}

// The result depends on the options and the index alone, not on the thread or on earlier attempts,
// so any attempt can be repeated by its number.
std::optional<Level> Generator::Attempt(const Options& options, uint64_t index) {
    Rng rng = Rng::For(options.seed, static_cast<uint64_t>(options.mode), index);
    const Grid puzzle = makePuzzle(options, rng);
    if (!unique(puzzle))
        return std::nullopt;
    Level level{puzzle, HumanSolver::Rate(puzzle)};
    if (!level.rating.valid || !FitsMode(options.mode, level.rating.band()))
        return std::nullopt;
    // Hard puzzles are reduced by uniqueness alone and can land in an easier band, so the band is
    // checked here.
    if (options.mode == Mode::Hard && level.rating.band() != Band::Advanced)
        return std::nullopt;
    if (options.mode == Mode::Sparse && level.rating.givens > options.maxGivens)
        return std::nullopt;
    return level;
}

std::vector<Level> Generator::Generate(const Options& options, uint64_t* attempts) {
    std::vector<Level> levels;
    std::set<std::string> seen;
    const int jobs = std::max(1, options.jobs);
    const uint64_t batch = static_cast<uint64_t>(jobs) * 8;
    // The limit is tested between batches, so the last one may pass it: one level and 3 jobs give
    // batches of 24, and the batch begun at 1992 runs to 2016.
    const uint64_t limit = static_cast<uint64_t>(std::max(1, options.count)) * kAttemptsPerLevel;
    uint64_t next = 0;
    while (static_cast<int>(levels.size()) < options.count && next < limit) {
        std::vector<std::optional<Level>> results(batch);
        std::atomic<uint64_t> claim{0};
        auto work = [&] {
            // The atomic increment gives each index to one thread, which writes only that slot, so
            // the results need no lock. next changes only after the joins.
            for (uint64_t i = claim++; i < batch; i = claim++)
                results[i] = Attempt(options, next + i);
        };
        std::vector<std::thread> workers;
        // Starts at 1 because the calling thread works too; with one job no thread is made.
        for (int j = 1; j < jobs; ++j)
            workers.emplace_back(work);
        work();
        for (std::thread& t : workers)
            t.join();
        // Taken in attempt order, so the threads' timing never shows in the result.
        for (uint64_t i = 0; i < batch && static_cast<int>(levels.size()) < options.count; ++i) {
            if (results[i] && seen.insert(PuzzleLine(results[i]->puzzle)).second) {
                levels.push_back(*results[i]);
                // Counts attempts up to the last level kept, not those run: next = 16 and i = 3
                // give 20. It is left untouched when no level is found.
                if (attempts != nullptr)
                    *attempts = next + i + 1;
            }
        }
        next += batch;
    }
    // No two levels share a puzzle line, so the text settles equal difficulties and the order is
    // fully determined.
    std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) {
        if (a.rating.Difficulty() != b.rating.Difficulty()) {
            return a.rating.Difficulty() < b.rating.Difficulty();
        }
        return PuzzleLine(a.puzzle) < PuzzleLine(b.puzzle);
    });
    return levels;
}

}  // namespace levelgen
