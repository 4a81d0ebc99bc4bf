#include "technique/ShortcutSearch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace technique {
namespace {

// A use on the way being tried, as the listing that found it holds it.
struct Taken {
    Technique technique;
    const PencilGrid* before;
    const PencilGrid* after;
    const Finding* finding;  // null for a placement: described only if kept
    int cell;                // a placement's
    ForcedSingle single;     // a placement's
};

// Whether placing d into p may change what forces cell to digit: p lies in
// one of cell's houses, or takes digit from an open cell of them.
bool touches(const PencilGrid& g, int p, int d, int cell, int digit) {
    if (Board::Sees(p, cell))
        return true;
    if (d != digit)
        return false;
    for (int c : Board::Peers()[static_cast<std::size_t>(p)]) {
        if (Board::Sees(c, cell) && g.Has(c, d))
            return true;
    }
    return false;
}

class Search {
public:
    Search(int cell, int digit) : _cell(cell), _digit(digit) {}

    // Every way of `uses` uses of techniques up to last.
    void Run(const PencilGrid& g, int uses, Technique last) {
        _last = last;
        descend(g, uses, Technique::FullHouse);
    }

    std::optional<Shortcut> best;

private:
    void descend(const PencilGrid& g, int left, Technique hardest) {
        placements(g, left, hardest);
        strikes(g, left, hardest);
    }

    // Whether a way through a use of t can no longer beat the best.
    bool beaten(Technique t) const { return best && t >= best->hardest; }

    void placements(const PencilGrid& g, int left, Technique hardest) {
        std::array<std::pair<int, ForcedSingle>, kGridCells> singles;
        std::size_t n = 0;
        for (int p = 0; p < kGridCells; ++p) {
            // The last use must touch the cell: one in its houses, or the answer.
            if (p == _cell || g.Value(p) != 0 ||
                (left == 1 && !Board::Sees(p, _cell) && !g.Has(p, _digit)))
                continue;
            const std::optional<ForcedSingle> s = SingleAt(g, p);
            if (s && (left > 1 || touches(g, p, s->digit, _cell, _digit)))
                singles[n++] = {p, *s};
        }
        // Easier singles first; of one kind, in the board's order.
        std::sort(singles.begin(), singles.begin() + static_cast<std::ptrdiff_t>(n),
                  [](const auto& a, const auto& b) {
                      return std::pair(a.second.technique, a.first) <
                             std::pair(b.second.technique, b.first);
                  });
        for (std::size_t i = 0; i < n && !beaten(singles[i].second.technique); ++i) {
            const auto& [p, single] = singles[i];
            PencilGrid after = g;
            after.Place(p, single.digit);
            _path.push_back({single.technique, &g, &after, nullptr, p, single});
            next(after, left, std::max(hardest, single.technique));
            _path.pop_back();
        }
    }

    void strikes(const PencilGrid& g, int left, Technique hardest) {
        for (auto t = Technique::Pointing; t <= _last && !beaten(t);
             t = static_cast<Technique>(static_cast<int>(t) + 1)) {
            ForEachUse(t, g, [&](const PencilGrid& after, const Finding& f) {
                _path.push_back({t, &g, &after, &f, -1, {}});
                next(after, left, std::max(hardest, t));
                _path.pop_back();
                return beaten(t);
            });
        }
    }

    // After a use: the single it leaves for the cell, or the uses still to try.
    void next(const PencilGrid& after, int left, Technique hardest) {
        if (beaten(hardest) || after.Broken())
            return;
        if (left > 1) {
            descend(after, left - 1, hardest);
            return;
        }
        if (const std::optional<ForcedSingle> single = SingleAt(after, _cell))
            keep(*single, std::max(hardest, single->technique));
    }

    void keep(const ForcedSingle& single, Technique hardest) {
        if (beaten(hardest))
            return;
        Shortcut s;
        s.single = single;
        s.hardest = hardest;
        for (const Taken& t : _path) {
            ShortcutUse use{t.technique, {}, *t.after};
            if (t.finding != nullptr)
                use.finding = *t.finding;
            else
                DescribeSingle(*t.before, t.cell, t.single, use.finding);
            s.uses.push_back(std::move(use));
        }
        best = std::move(s);
    }

    int _cell;
    int _digit;
    Technique _last = Technique::HiddenQuad;
    std::vector<Taken> _path;
};

}  // namespace

std::optional<Shortcut> ShortcutSearch::Find(const PencilGrid& g, int cell, int digit, int most) {
    Search search(cell, digit);
    if (most >= 1)
        search.Run(g, 1, Technique::HiddenQuad);
    if (most >= 2 && !search.best)
        search.Run(g, 2, Technique::Claiming);
    return std::move(search.best);
}

}  // namespace technique
