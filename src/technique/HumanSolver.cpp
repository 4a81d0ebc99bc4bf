/*
 * Rates a puzzle by solving it with the easiest technique that makes progress, starting over from
 * the easiest after each success. The hardest one used becomes the rating, and the same working
 * grid then supplies the board reached.
 */
#include "technique/HumanSolver.h"

#include "technique/PencilGrid.h"
#include "technique/Steps.h"

namespace technique {

namespace {

Grid boardOf(const PencilGrid& g) {
    Grid board{};
    for (int c = 0; c < kGridCells; ++c)
        CellAt(board, c) = g.Value(c);
    return board;
}

Rating rate(PencilGrid& g, Band ceiling) {
    Rating rating;
    rating.givens = g.Givens();
    if (g.Broken())
        return rating;
    bool any = false;
    while (!g.Solved()) {
        bool progressed = false;
        for (int t = 0; t < static_cast<int>(Technique::Beyond); ++t) {
            const auto technique = static_cast<Technique>(t);
            // Stopping here, not skipping, relies on bands never falling as the enum rises.
            if (InfoOf(technique).band > ceiling)
                break;
            if (!StepOf(technique)(g, nullptr))
                continue;
            if (!any || technique > rating.hardest)
                rating.hardest = technique;
            any = true;
            progressed = true;
            break;
        }
        if (g.Broken())
            return rating;
        // Being stuck is still a valid rating, unlike a contradiction, which returns before valid
        // is set.
        if (!progressed) {
            rating.hardest = Technique::Beyond;
            break;
        }
    }
    rating.valid = true;
    return rating;
}

}  // namespace

Rating HumanSolver::Rate(const Grid& puzzle, Band ceiling, Grid* reached) {
    PencilGrid g(puzzle);
    Rating rating = rate(g, ceiling);
    // Filled even when the rating is invalid.
    if (reached != nullptr)
        *reached = boardOf(g);
    return rating;
}

}  // namespace technique
