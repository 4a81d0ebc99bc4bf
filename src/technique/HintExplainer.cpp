#include "technique/HintExplainer.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "technique/PencilGrid.h"
#include "technique/ShortcutSearch.h"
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

// The steps found so far. Most are never shown, so each is kept in flat
// lists that keep their storage, and becomes a TechniqueStep only if needed.
class StepLog {
public:
    int Size() const { return static_cast<int>(_steps.size()); }

    // A new step of technique t: its units and cells from f, and the earlier
    // steps it needs, as the sources of f's premises on the board before it.
    void Add(Technique t, const Finding& f, const PencilGrid& before, const Journal& journal) {
        Entry e;
        e.technique = t;
        e.units = append(_units, f.units);
        e.cells = append(_cells, f.cells);
        e.needs.begin = static_cast<int>(_needs.size());
        for (int premise : f.premises) {
            const int source = journal.Source(before, premise);
            const auto from = _needs.begin() + e.needs.begin;
            if (source != kInitial && std::find(from, _needs.end(), source) == _needs.end())
                _needs.push_back(source);
        }
        e.needs.end = static_cast<int>(_needs.size());
        e.targets = {static_cast<int>(_targets.size()), static_cast<int>(_targets.size())};
        e.removed = {static_cast<int>(_removed.size()), static_cast<int>(_removed.size())};
        _steps.push_back(e);
    }

    // The last step placed digit into cell.
    void Placed(int cell, int digit) {
        _targets.push_back(cell);
        _steps.back().targets.end = static_cast<int>(_targets.size());
        _steps.back().placed = digit;
    }
    int LastPlaced() const { return _steps.back().placed; }
    // The last step struck d from cell.
    void Struck(int cell, int d) {
        _removed.push_back({cell, d});
        _steps.back().removed.end = static_cast<int>(_removed.size());
    }
    // The last step changed cell; the cells it places into come first.
    void Changed(int cell) {
        _targets.push_back(cell);
        _steps.back().targets.end = static_cast<int>(_targets.size());
    }

    // The steps the last one needs, directly or through others, in order.
    std::vector<TechniqueStep> Needed() const {
        std::vector<bool> keep(_steps.size(), false);
        keep.back() = true;
        for (std::size_t i = _steps.size(); i-- > 0;) {
            if (!keep[i])
                continue;
            const Span& needs = _steps[i].needs;
            for (int k = needs.begin; k < needs.end; ++k)
                keep[static_cast<std::size_t>(_needs[static_cast<std::size_t>(k)])] = true;
        }
        std::vector<TechniqueStep> steps;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (keep[i])
                steps.push_back(stepAt(i));
        }
        return steps;
    }

private:
    struct Span {
        int begin = 0;
        int end = 0;
    };
    struct Entry {
        Technique technique = Technique::FullHouse;
        int placed = 0;
        Span units, cells, needs, targets, removed;
    };

    template <typename T>
    static Span append(std::vector<T>& to, const std::vector<T>& from) {
        Span span{static_cast<int>(to.size()), 0};
        to.insert(to.end(), from.begin(), from.end());
        span.end = static_cast<int>(to.size());
        return span;
    }
    template <typename T>
    static std::vector<T> slice(const std::vector<T>& of, Span span) {
        return {of.begin() + span.begin, of.begin() + span.end};
    }

    TechniqueStep stepAt(std::size_t i) const {
        const Entry& e = _steps[i];
        TechniqueStep step;
        step.technique = e.technique;
        for (int k = e.units.begin; k < e.units.end; ++k)
            step.houses.push_back(houseOf(_units[static_cast<std::size_t>(k)]));
        step.causes = slice(_cells, e.cells);
        step.targets = slice(_targets, e.targets);
        step.placed = e.placed;
        step.removed = slice(_removed, e.removed);
        return step;
    }

    std::vector<Entry> _steps;
    std::vector<int> _units, _cells, _needs, _targets;
    std::vector<Removal> _removed;
};

// What the last step did, read off the board before and after; the journal
// learns it as the work of step index, and changed where it was done.
void recordChanges(const PencilGrid& before, const PencilGrid& after, int index, Journal& journal,
                   StepLog& log, Scope& changed) {
    changed = Scope::None();
    for (int c = 0; c < kGridCells; ++c) {
        if (before.Value(c) == 0 && after.Value(c) != 0) {
            journal.placedBy[static_cast<std::size_t>(c)] = index;
            log.Placed(c, after.Value(c));
        }
    }
    const bool placed = log.LastPlaced() != 0;
    for (int c = 0; c < kGridCells; ++c) {
        const DigitSet gone = static_cast<DigitSet>(before.Candidates(c) & ~after.Candidates(c));
        if (gone == 0)
            continue;
        for (DigitSet left = gone; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
            const int d = std::countr_zero(left) + 1;
            journal.struckBy[static_cast<std::size_t>(Candidate(c, d))] = index;
            if (!placed)
                log.Struck(c, d);
        }
        if (!placed)
            log.Changed(c);
        changed.digits = static_cast<DigitSet>(changed.digits | gone);
        for (int u : Board::UnitsOf()[static_cast<std::size_t>(c)])
            changed.units |= 1u << u;
        const int left = CountOf(after.Candidates(c));
        changed.pairs = changed.pairs || left == 2;
        changed.triples = changed.triples || left == 3;
    }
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

// Logs one use of the easiest technique that makes progress; false when none
// does. A technique that finds nothing leaves the board as it was, and is
// tried again only once a later step changes something it may build on.
bool nextStep(Work& w, StepLog& log) {
    for (std::size_t t = 0; t < w.open.size(); ++t) {
        const auto technique = static_cast<Technique>(t);
        if (!MayFind(technique, w.open[t]))
            continue;
        w.finding.Clear();
        if (!StepOf(technique)(w.g, &w.finding, w.open[t])) {
            w.open[t] = Scope::None();
            continue;
        }
        const int index = log.Size();
        log.Add(technique, w.finding, w.before, w.journal);
        Scope changed;
        recordChanges(w.before, w.g, index, w.journal, log, changed);
        for (Scope& open : w.open)
            open.Add(changed);
        w.before = w.g;
        return true;
    }
    return false;
}

// The steps of a shortcut to the single that forces cell.
std::vector<TechniqueStep> stepsOf(const PencilGrid& g, int cell, const Shortcut& shortcut) {
    Journal journal;
    StepLog log;
    const PencilGrid* before = &g;
    for (const ShortcutUse& use : shortcut.uses) {
        const int index = log.Size();
        log.Add(use.technique, use.finding, *before, journal);
        Scope changed;
        recordChanges(*before, use.after, index, journal, log, changed);
        before = &use.after;
    }
    Finding found;
    DescribeSingle(*before, cell, shortcut.single, found);
    log.Add(shortcut.single.technique, found, *before, journal);
    log.Placed(cell, shortcut.single.digit);
    return log.Needed();
}

Technique hardestOf(const std::vector<TechniqueStep>& steps) {
    Technique hardest = Technique::FullHouse;
    for (const TechniqueStep& step : steps)
        hardest = std::max(hardest, step.technique);
    return hardest;
}

// The walk's steps, or a shorter explanation where the search finds one; of
// two as short, the easier, and the walk's when neither is.
std::vector<TechniqueStep> shortest(const PencilGrid& g, int cell,
                                    std::vector<TechniqueStep> walked) {
    if (walked.size() < 2)
        return walked;
    const int earlier = static_cast<int>(walked.size()) - 1;
    const std::optional<Shortcut> shortcut =
        ShortcutSearch::Find(g, cell, walked.back().placed, std::min(2, earlier));
    if (!shortcut)
        return walked;
    std::vector<TechniqueStep> steps = stepsOf(g, cell, *shortcut);
    if (steps.size() < walked.size() ||
        (steps.size() == walked.size() && shortcut->hardest < hardestOf(walked)))
        return steps;
    return walked;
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
    StepLog log;
    while (w.g.Value(cell) == 0) {
        if (const std::optional<ForcedSingle> single = SingleAt(w.g, cell)) {
            w.finding.Clear();
            DescribeSingle(w.g, cell, *single, w.finding);
            log.Add(single->technique, w.finding, w.g, w.journal);
            log.Placed(cell, single->digit);
            break;
        }
        if (!nextStep(w, log)) {
            result.outcome = HintOutcome::Beyond;
            return result;
        }
        if (w.g.Broken()) {
            result.outcome = HintOutcome::Broken;
            return result;
        }
    }
    result.outcome = HintOutcome::Forced;
    result.steps = shortest(g, cell, log.Needed());
    result.digit = result.steps.back().placed;
    return result;
}

}  // namespace technique
