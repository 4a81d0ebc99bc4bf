#include "technique/HintExplainer.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "technique/PencilGrid.h"
#include "technique/Steps.h"

namespace technique {
namespace {

constexpr int kInitial = -1;  // placed or struck before the first step

House houseOf(int unit) {
    if (unit < 9)
        return {House::Kind::Row, unit};
    if (unit < 18)
        return {House::Kind::Column, unit - 9};
    return {House::Kind::Box, unit - 18};
}

// Which step placed each cell and struck each candidate, so that a step can
// name the steps it rests on.
struct Journal {
    std::array<int, kGridCells> placedBy{};
    std::array<int, kGridCells * 9> struckBy{};

    Journal() {
        placedBy.fill(kInitial);
        struckBy.fill(kInitial);
    }

    // The step a premise (a candidate known absent) comes from.
    int Source(const PencilGrid& g, int candidate) const {
        const int cell = candidate / 9;
        return g.Value(cell) != 0 ? placedBy[static_cast<std::size_t>(cell)]
                                  : struckBy[static_cast<std::size_t>(candidate)];
    }
};

struct Found {
    TechniqueStep step;
    std::vector<int> needs;  // indices of earlier steps
};

TechniqueStep stepOf(Technique t, const Finding& f) {
    TechniqueStep step;
    step.technique = t;
    for (int u : f.units)
        step.houses.push_back(houseOf(u));
    step.causes = f.cells;
    return step;
}

std::vector<int> needsOf(const PencilGrid& before, const Journal& journal, const Finding& f) {
    std::vector<int> needs;
    for (int premise : f.premises) {
        const int source = journal.Source(before, premise);
        if (source != kInitial && std::find(needs.begin(), needs.end(), source) == needs.end())
            needs.push_back(source);
    }
    return needs;
}

// What the step did, read off the board before and after; the journal
// learns it as the work of step index, and changed where it was done.
void recordChanges(const PencilGrid& before, const PencilGrid& after, int index, Journal& journal,
                   TechniqueStep& step, Scope& changed) {
    changed = Scope::None();
    for (int c = 0; c < kGridCells; ++c) {
        if (before.Value(c) == 0 && after.Value(c) != 0) {
            journal.placedBy[static_cast<std::size_t>(c)] = index;
            step.targets.push_back(c);
            step.placed = after.Value(c);
        }
    }
    for (int c = 0; c < kGridCells; ++c) {
        const DigitSet gone = static_cast<DigitSet>(before.Candidates(c) & ~after.Candidates(c));
        for (DigitSet left = gone; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
            const int d = std::countr_zero(left) + 1;
            journal.struckBy[static_cast<std::size_t>(Candidate(c, d))] = index;
            if (step.placed == 0)
                step.removed.push_back({c, d});
        }
        if (step.placed == 0 && gone != 0)
            step.targets.push_back(c);
        if (gone == 0)
            continue;
        changed.digits = static_cast<DigitSet>(changed.digits | gone);
        for (int u : Board::UnitsOf()[static_cast<std::size_t>(c)])
            changed.units |= 1u << u;
        const int left = CountOf(after.Candidates(c));
        changed.pairs = changed.pairs || left == 2;
        changed.triples = changed.triples || left == 3;
    }
}

struct Single {
    Technique technique;
    int digit;
    Finding finding;
};

// The single that forces the empty target now, easiest kind first.
std::optional<Single> forcing(const PencilGrid& g, int cell) {
    const auto& units = Board::UnitsOf()[static_cast<std::size_t>(cell)];
    const int box = units[2];
    for (int u : {box, units[0], units[1]}) {
        int open = 0;
        for (int c : Board::Units()[static_cast<std::size_t>(u)])
            open += g.Value(c) == 0 ? 1 : 0;
        if (open == 1 && CountOf(g.Candidates(cell)) == 1) {
            Single s{Technique::FullHouse, std::countr_zero(g.Candidates(cell)) + 1, {}};
            DescribeFullHouse(g, u, cell, s.finding);
            return s;
        }
    }
    for (int u : {box, units[0], units[1]}) {
        for (int d = 1; d <= 9; ++d) {
            if (g.Has(cell, d) && CountOf(g.Places(u, d)) == 1) {
                Single s{
                    u == box ? Technique::HiddenSingleBox : Technique::HiddenSingleLine, d, {}};
                DescribeHiddenSingle(g, u, cell, d, s.finding);
                return s;
            }
        }
    }
    if (CountOf(g.Candidates(cell)) == 1) {
        Single s{Technique::NakedSingle, std::countr_zero(g.Candidates(cell)) + 1, {}};
        DescribeNakedSingle(g, cell, s.digit, s.finding);
        return s;
    }
    return std::nullopt;
}

// The board as the steps go, with what each technique could still find.
struct Work {
    PencilGrid g;
    PencilGrid before;  // g before the step being looked for
    Finding finding;
    Journal journal;
    // [technique]: where it may find something; none once it found nothing
    // on the board as it is.
    std::array<Scope, static_cast<std::size_t>(Technique::Beyond)> open{};

    explicit Work(const PencilGrid& start) : g(start), before(start) {}
};

// One use of the easiest technique that makes progress, or nullopt. A
// technique that finds nothing leaves the board as it was, and is tried again
// only once a later step changes something it may build on.
std::optional<Found> nextStep(Work& w, int index) {
    for (std::size_t t = 0; t < w.open.size(); ++t) {
        const auto technique = static_cast<Technique>(t);
        if (!MayFind(technique, w.open[t]))
            continue;
        w.finding.Clear();
        if (!StepOf(technique)(w.g, &w.finding, w.open[t])) {
            w.open[t] = Scope::None();
            continue;
        }
        Found found{stepOf(technique, w.finding), needsOf(w.before, w.journal, w.finding)};
        Scope changed;
        recordChanges(w.before, w.g, index, w.journal, found.step, changed);
        for (Scope& open : w.open)
            open.Add(changed);
        w.before = w.g;
        return found;
    }
    return std::nullopt;
}

// The steps the last one needs, directly or through others, in order.
std::vector<TechniqueStep> needed(std::vector<Found>& found) {
    std::vector<bool> keep(found.size(), false);
    keep.back() = true;
    for (std::size_t i = found.size(); i-- > 0;) {
        if (!keep[i])
            continue;
        for (int n : found[i].needs)
            keep[static_cast<std::size_t>(n)] = true;
    }
    std::vector<TechniqueStep> steps;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (keep[i])
            steps.push_back(std::move(found[i].step));
    }
    return steps;
}

}  // namespace

HintExplanation HintExplainer::Explain(const Grid& board, int cell) {
    HintExplanation result;
    result.cell = cell;
    PencilGrid g(board);
    if (cell < 0 || cell >= kGridCells || g.Broken()) {
        result.outcome = HintOutcome::Broken;
        return result;
    }
    if (g.Value(cell) != 0) {
        result.outcome = HintOutcome::Filled;
        result.digit = g.Value(cell);
        return result;
    }
    Work w(g);
    std::vector<Found> found;
    while (w.g.Value(cell) == 0) {
        if (auto single = forcing(w.g, cell)) {
            Found last{stepOf(single->technique, single->finding),
                       needsOf(w.g, w.journal, single->finding)};
            last.step.targets = {cell};
            last.step.placed = single->digit;
            found.push_back(std::move(last));
            break;
        }
        auto next = nextStep(w, static_cast<int>(found.size()));
        if (!next) {
            result.outcome = HintOutcome::Beyond;
            return result;
        }
        found.push_back(std::move(*next));
        if (w.g.Broken()) {
            result.outcome = HintOutcome::Broken;
            return result;
        }
    }
    result.outcome = HintOutcome::Forced;
    result.steps = needed(found);
    result.digit = result.steps.back().placed;
    return result;
}

}  // namespace technique
