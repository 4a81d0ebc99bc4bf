#pragma once

#include "core/Grid.h"
#include "technique/Technique.h"

namespace technique {

// How hard a puzzle is for a person: the hardest technique needed when the
// easiest one that helps is always used first, with fewer givens as the
// secondary signal.
struct Rating {
    bool valid = false;  // false: givens clash, or the steps ran into a contradiction
    Technique hardest = Technique::FullHouse;
    int givens = 0;

    Band band() const { return InfoOf(hardest).band; }
    // 100 x the hardest technique's weight + the number of empty cells.
    int Difficulty() const { return 100 * InfoOf(hardest).weight + (kGridCells - givens); }
};

class HumanSolver {
public:
    // Techniques above ceiling are not tried: a puzzle that needs one is
    // rated Beyond at once, which makes "is it within this band" checks fast.
    // reached, when given, receives the board as far as the steps got.
    static Rating Rate(const Grid& puzzle, Band ceiling = Band::Beyond, Grid* reached = nullptr);
};

}  // namespace technique
