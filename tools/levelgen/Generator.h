#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Grid.h"
#include "technique/HumanSolver.h"
#include "tools/levelgen/Mode.h"
#include "tools/levelgen/Rng.h"

namespace levelgen {

using technique::HumanSolver;
using technique::Rating;

struct Level {
    Grid puzzle{};
    Rating rating;
};

// Makes puzzles with exactly one solution from random full grids: clues are
// taken away in random order for as long as the puzzle stays unique (and, for
// simple and classic, within the mode's band), and the result is kept when its
// rating fits the mode.
class Generator {
public:
    struct Options {
        Mode mode = Mode::Classic;
        int count = 1;
        uint64_t seed = 1;
        int jobs = 1;
        int maxGivens = 20;  // sparse mode: keep only puzzles with at most this many givens
    };

    // One try; the same options and index always give the same result.
    // nullopt when the puzzle made does not fit the mode.
    static std::optional<Level> Attempt(const Options& options, uint64_t index);

    // count distinct levels (fewer when the attempts run out), sorted by
    // Difficulty and then by their text. The result does not depend on jobs.
    static std::vector<Level> Generate(const Options& options, uint64_t* attempts = nullptr);

    // A random full grid.
    static Grid RandomSolution(Rng& rng);
};

}  // namespace levelgen
