/*
 * Compares SudokuSolver::FilledTry with the plain depth-first search on random grids. Each round
 * shuffles a full valid grid, damages it in one way per Kind, and gives identical copies to both
 * solvers, whose return value and final cells must match. One generator with a fixed seed supplies
 * every random choice, so a failing kind and round can be reproduced, but adding or removing a
 * draw changes all later grids. Tallies per kind make sure that enough grids were really compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "core/SudokuSolver.h"
#include "tests/core/SolverReference.h"

namespace {

// Random grids of every kind the solver may meet, each solved by it and by
// the plain search; both must agree on the result and on every cell. Grids
// the plain search cannot settle within its budget are skipped.
class SolverProperty {
public:
    explicit SolverProperty(uint32_t seed) : _rng(seed) {}

    // Gives 0 to n - 1, so n must be positive. The raw mt19937 sequence is fixed by the C++
    // standard, unlike that of the distributions, so a seed means the same grids on each library.
    int below(int n) { return static_cast<int>(_rng() % static_cast<uint32_t>(n)); }

    template <typename T, std::size_t N>
    void shuffle(std::array<T, N>& a) {
        // Fisher-Yates shuffle: position i swaps with one from 0 to i, itself included, which is
        // why the bound is i + 1.
        for (std::size_t i = N - 1; i > 0; --i) {
            std::swap(a[i], a[static_cast<std::size_t>(below(static_cast<int>(i) + 1))]);
        }
    }

    // A full grid from the standard pattern, with digits, rows within bands,
    // bands, columns within stacks and stacks shuffled.
    Grid fullGrid() {
        std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
        shuffle(digits);
        std::array<int, 9> rows = lineOrder(), cols = lineOrder();
        Grid g{};
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                int rr = rows[static_cast<std::size_t>(r)], cc = cols[static_cast<std::size_t>(c)];
                // Each pattern row is the digit list shifted: rows 0, 1 and 2 start at 0, 3 and 6,
                // and row 3 starts at 1. Steps of three within a band keep the boxes free of
                // repeats.
                g[r][c] = digits[static_cast<std::size_t>((rr * 3 + rr / 3 + cc) % 9)];
            }
        }
        return g;
    }

    // The same cell can be drawn twice, so count is an upper limit on the blanks.
    void blank(Grid& g, int count) {
        for (int k = 0; k < count; ++k)
            CellAt(g, below(kGridCells)) = 0;
    }

private:
    std::array<int, 9> lineOrder() {
        std::array<int, 3> bands{0, 1, 2};
        shuffle(bands);
        std::array<int, 9> order{};
        for (std::size_t b = 0; b < 3; ++b) {
            std::array<int, 3> lines{0, 1, 2};
            shuffle(lines);
            for (std::size_t i = 0; i < 3; ++i)
                order[b * 3 + i] = bands[b] * 3 + lines[i];
        }
        return order;
    }

    std::mt19937 _rng;
};

// Ways of damaging the full grid. Count must stay last: it sizes the tallies and ends the loop
// over the kinds.
enum class Kind {
    SeveralSolutions,
    FewBlanks,
    WrongDigit,  // one blank refilled with a digit its row, column and box allow: mostly unsolvable
    ClashingGivens,
    OtherStart,
    StrangeValues,
    Count
};

// Outcome per kind; solved is counted among the compared grids, and skipped ones are in neither
// number.
struct Tally {
    int compared = 0;
    int solved = 0;
    int skipped = 0;
};

TEST(SolverPropertyTest, AgreesWithThePlainSearchOnRandomGrids) {
    SolverProperty gen(20240611);
    std::array<Tally, static_cast<std::size_t>(Kind::Count)> tallies{};
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
            const auto kind = static_cast<Kind>(k);
            Grid g = gen.fullGrid();
            int row = 0, col = 0;
            switch (kind) {
                case Kind::SeveralSolutions:
                    gen.blank(g, 50 + gen.below(30));
                    break;
                case Kind::FewBlanks:
                    gen.blank(g, 20 + gen.below(25));
                    break;
                case Kind::WrongDigit: {
                    const Grid full = g;
                    gen.blank(g, 25 + gen.below(25));
                    // The tries are bounded because there may be no blank that takes a wrong
                    // digit; the grid then stays merely blanked.
                    for (int tries = 0; tries < 200; ++tries) {
                        int i = gen.below(kGridCells), d = 1 + gen.below(9);
                        if (CellAt(g, i) == 0 && CellAt(full, i) != d &&
                            reference::checkCor(i / 9, i % 9, d, g)) {
                            CellAt(g, i) = d;
                            break;
                        }
                    }
                    break;
                }
                case Kind::ClashingGivens:
                    gen.blank(g, 25 + gen.below(30));
                    for (int n = 1 + gen.below(2); n > 0; --n)
                        CellAt(g, gen.below(81)) = 1 + gen.below(9);
                    break;
                case Kind::OtherStart:
                    gen.blank(g, 30 + gen.below(30));
                    row = gen.below(9);
                    // Column 9 is a legal start meaning "past the end of this row": the search
                    // goes on in the next row, or reports success at once after row 8.
                    col = gen.below(10);
                    break;
                case Kind::StrangeValues:
                    gen.blank(g, 25 + gen.below(30));
                    // Values run from -10 to 19. Just 0 counts as blank, so the others are givens
                    // that match no digit unless they lie in 1 to 9.
                    for (int n = 1 + gen.below(3); n > 0; --n)
                        CellAt(g, gen.below(81)) = gen.below(30) - 10;
                    break;
                case Kind::Count:
                    break;
            }
            Grid fast = g;
            Grid plain = g;
            reference::Budget budget{200'000};
            const bool fastSolved = SudokuSolver::FilledTry(fast, row, col);
            const bool plainSolved = reference::Filled_try(plain, row, col, &budget);
            Tally& t = tallies[static_cast<std::size_t>(k)];
            // A spent budget also returns false, which says nothing about the puzzle, so the
            // result must not be compared.
            if (budget.spent) {
                ++t.skipped;
                continue;
            }
            ++t.compared;
            t.solved += plainSolved ? 1 : 0;
            ASSERT_EQ(fastSolved, plainSolved) << "kind " << k << ", round " << round;
            // Holds after a failure too: the plain search sets each cell it tried back to 0, so an
            // unsolvable grid must come back unchanged.
            ASSERT_EQ(fast, plain) << "kind " << k << ", round " << round;
        }
    }
    int compared = 0, solved = 0;
    for (std::size_t k = 0; k < tallies.size(); ++k) {
        // At least 120 of the 150 rounds of each kind must have been settled within the budget.
        EXPECT_GE(tallies[k].compared, kRounds * 8 / 10) << "kind " << k;
        compared += tallies[k].compared;
        solved += tallies[k].solved;
    }
    // Both outcomes must be well represented, or the check proves little.
    EXPECT_GT(solved, compared / 2);
    EXPECT_GT(compared - solved, compared / 10);
}

}  // namespace
