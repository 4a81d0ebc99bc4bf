#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "core/SudokuSolver.h"
#include "tests/core/SolverReference.h"
#include "tests/support/GridText.h"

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

// Every solution of g, by a search of its own (the cell with the fewest
// candidates first, no other rule): how many there are, up to cap + 1, and
// the least in row-major order, which is the plain search's answer.
struct Enumerated {
    int count = 0;
    Grid least{};
};

class Enumerator {
public:
    Enumerator(const Grid& g, int cap) : _g(g), _cap(cap) {
        for (int i = 0; i < kGridCells; ++i) {
            if (const int v = CellAt(_g, i); v != 0)
                take(i, v, true);
        }
    }

    Enumerated Run() {
        walk();
        return _out;
    }

private:
    static int box(int i) { return (i / 27) * 3 + (i % 9) / 3; }

    void take(int i, int v, bool on) {
        const uint32_t bit = 1u << v;
        _rows[i / 9] ^= bit;
        _cols[i % 9] ^= bit;
        _boxes[box(i)] ^= bit;
        CellAt(_g, i) = on ? v : 0;
    }

    uint32_t free(int i) const { return ~(_rows[i / 9] | _cols[i % 9] | _boxes[box(i)]) & 0x3FEu; }

    void walk() {
        if (_out.count > _cap)
            return;
        int best = -1, fewest = 10;
        for (int i = 0; i < kGridCells; ++i) {
            if (CellAt(_g, i) != 0)
                continue;
            const int n = std::popcount(free(i));
            if (n < fewest) {
                fewest = n;
                best = i;
            }
        }
        if (best < 0) {
            if (_out.count++ == 0 || _g < _out.least)
                _out.least = _g;
            return;
        }
        for (uint32_t rest = free(best); rest != 0; rest &= rest - 1) {
            const int v = std::countr_zero(rest);
            take(best, v, true);
            walk();
            take(best, v, false);
        }
    }

    Grid _g;
    int _cap;
    std::array<uint32_t, 9> _rows{}, _cols{}, _boxes{};
    Enumerated _out;
};

using testing_support::GridOf;

// Puzzles whose searches run deep: where no cell is left with two
// candidates, the search splits on a digit's layouts in a band or stack, and
// past a dozen states it probes cells. Each puzzle, and each with a few of
// its givens taken away, must be counted and answered as an independent
// enumeration of all its solutions says.
TEST(SolverPropertyTest, DeepSearchesCountAndAnswerAsFullEnumeration) {
    const char* const kPuzzles[] = {
        "..3......4...8..36..8...1...4..6..73...9..........2..5..4.7..686........7..6..5..",
        "1...5......7..9.3...9..754...4..3.7..6........9.8........79..2......24.3..2......",
        ".4..23.1..15.........6.............5...8....723.......7...........93..4.....412..",
        "12.3.....34....1....5......6.24..5......6..7......8..6..42..3......7...9.....9.8.",
        ".......12........3..23..4....18....5.6..7.8.......9.....85.....9...4.5..47...6...",
    };
    constexpr int kCap = 300;
    std::mt19937 rng(7);
    const auto cellBelow = [&rng] { return static_cast<int>(rng() % kGridCells); };
    int compared = 0, several = 0;
    for (const char* text : kPuzzles) {
        const Grid puzzle = GridOf(text);
        const Enumerated unique = Enumerator(puzzle, 1).Run();
        ASSERT_EQ(unique.count, 1) << text;
        for (int variant = 0; variant < 14; ++variant) {
            // Givens taken away, and a few cells of the solution given instead:
            // puzzles with a handful of solutions that stay hard to search.
            Grid g = puzzle;
            for (int taken = 0; taken < 1 + variant % 2;) {
                const int i = cellBelow();
                taken += CellAt(g, i) != 0 ? 1 : 0;
                CellAt(g, i) = 0;
            }
            for (int added = 0; variant > 0 && added < 4 + variant % 4;) {
                const int i = cellBelow();
                added += CellAt(g, i) == 0 ? 1 : 0;
                CellAt(g, i) = CellAt(unique.least, i);
            }
            const Enumerated all = Enumerator(g, kCap).Run();
            if (all.count > kCap)
                continue;
            ++compared;
            several += all.count > 1 ? 1 : 0;
            const std::string where = std::string(text) + ", variant " + std::to_string(variant);
            EXPECT_EQ(SudokuSolver::CountSolutions(g, kCap + 1), all.count) << where;
            Grid answer = g;
            ASSERT_TRUE(SudokuSolver::FilledTry(answer, 0, 0)) << where;
            EXPECT_EQ(answer, all.least) << where;
        }
    }
    EXPECT_GE(compared, 40);
    EXPECT_GE(several, 20);  // many with more than one solution, so the order matters too
}

}  // namespace
