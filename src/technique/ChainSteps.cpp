#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "technique/CellBits.h"
#include "technique/Steps.h"

// Alternating inference chains over candidates (cell, digit). A strong link
// joins two candidates of which one at least is true (the last two places of
// a digit in a unit, the last two digits of a cell); a weak link joins two of
// which one at most is true (a digit in two cells that see each other, two
// digits of one cell). From a candidate assumed false, a strong link makes
// the next one true and a weak link the one after false again; a chain that
// ends on a strong link shows that its first or its last candidate is true.

namespace technique {
namespace {

constexpr int kNodes = kGridCells * 9;

int nodeOf(int cell, int d) {
    return cell * 9 + d - 1;
}
// A candidate's cell and digit, looked up: the searches ask for them at
// every link they follow.
struct NodeParts {
    std::array<uint8_t, kNodes> cell{};
    std::array<uint8_t, kNodes> digit{};
};
inline constexpr NodeParts kNodeParts = [] {
    NodeParts parts;
    for (std::size_t n = 0; n < kNodes; ++n) {
        parts.cell[n] = static_cast<uint8_t>(n / 9);
        parts.digit[n] = static_cast<uint8_t>(n % 9 + 1);
    }
    return parts;
}();

int cellOf(int node) {
    return kNodeParts.cell[static_cast<std::size_t>(node)];
}
int digitOf(int node) {
    return kNodeParts.digit[static_cast<std::size_t>(node)];
}
int only(DigitSet s) {
    return std::countr_zero(s) + 1;
}

class ChainSearch {
public:
    ChainSearch(PencilGrid& g, ChainKind kind, Finding* found, DigitSet digits)
        : _g(g), _kind(kind), _found(found) {
        // An X-chain keeps to one digit, so one of another digit is neither
        // built nor searched.
        if (kind != ChainKind::SingleDigit)
            digits = 0x1FF;
        for (int c = 0; c < kGridCells; ++c) {
            const DigitSet own = g.Candidates(c);
            const bool bivalue = CountOf(own) == 2;
            if (kind == ChainKind::BivalueCells && !bivalue)
                continue;
            const auto in = static_cast<DigitSet>(own & digits);
            _inDigits[static_cast<std::size_t>(c)] = in;
            if (kind == ChainKind::SingleDigit || !bivalue)
                continue;
            for (DigitSet left = in; left != 0; left = static_cast<DigitSet>(left & (left - 1))) {
                const int d = std::countr_zero(left) + 1;
                addStrong(nodeOf(c, d), nodeOf(c, only(static_cast<DigitSet>(own & ~DigitBit(d)))));
            }
        }
        if (kind == ChainKind::BivalueCells)
            return;
        // Rows, then columns, then boxes: each candidate's links in the order
        // of its own units.
        for (int u = 0; u < Board::kUnits; ++u) {
            const auto& cells = Board::Units()[static_cast<std::size_t>(u)];
            for (DigitSet left = digits; left != 0;
                 left = static_cast<DigitSet>(left & (left - 1))) {
                const int d = std::countr_zero(left) + 1;
                const uint16_t places = g.Places(u, d);
                if (CountOf(places) != 2)
                    continue;
                const int p = nodeOf(cells[static_cast<std::size_t>(std::countr_zero(places))], d);
                const int q =
                    nodeOf(cells[static_cast<std::size_t>(15 - std::countl_zero(places))], d);
                addStrong(p, q);
                addStrong(q, p);
            }
        }
    }

    // Applies the first chain that proves something; false when none does.
    bool Run() {
        index();
        for (int c = 0; c < kGridCells; ++c) {
            for (DigitSet left = _inDigits[static_cast<std::size_t>(c)]; left != 0;
                 left = static_cast<DigitSet>(left & (left - 1))) {
                const int start = nodeOf(c, std::countr_zero(left) + 1);
                // Most starts prove nothing: a walk over sets of candidates
                // says so for far less than the search that names the chain.
                if (proves(start) && fromStart(start))
                    return true;
            }
        }
        return false;
    }

private:
    void addStrong(int from, int to) {
        auto& list = _strong[static_cast<std::size_t>(from)];
        int& count = _strongCount[static_cast<std::size_t>(from)];
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<std::size_t>(i)] == to)
                return;
        }
        if (count < 4)
            list[static_cast<std::size_t>(count++)] = to;
        _linkedCells[static_cast<std::size_t>(digitOf(from) - 1)].Set(cellOf(from));
        _linkedDigits[static_cast<std::size_t>(cellOf(from))] |= DigitBit(digitOf(from));
    }

    // Peers holding the digit first, then the cell's other digits, each in
    // rising order; only those with a strong link, as a candidate made false
    // leads on through strong links alone.
    template <typename Visit>
    void forWeak(int node, Visit&& visit) const {
        const int c = cellOf(node), d = digitOf(node);
        const CellBits peers = CellBits::PeersOf(c) & _linkedCells[static_cast<std::size_t>(d - 1)];
        peers.ForEach([&](int p) { visit(nodeOf(p, d)); });
        if (_kind != ChainKind::Alternating)
            return;
        for (auto left =
                 static_cast<unsigned>(_linkedDigits[static_cast<std::size_t>(c)] & ~DigitBit(d));
             left != 0; left &= left - 1)
            visit(c * 9 + std::countr_zero(left));
    }

    // Numbers the candidates with a strong link, the only ones a chain goes
    // through. For each, as bits over those numbers, the candidates it makes
    // true when false (its strong links) and the ones made false in turn (the
    // weak links of those) are set down when a search first comes to it.
    void index() {
        for (int c = 0; c < kGridCells; ++c) {
            for (DigitSet left = _linkedDigits[static_cast<std::size_t>(c)]; left != 0;
                 left = static_cast<DigitSet>(left & (left - 1))) {
                const int n = nodeOf(c, std::countr_zero(left) + 1);
                _indexOf[static_cast<std::size_t>(n)] = static_cast<int>(_numbered);
                _nodeAt[_numbered++] = n;
            }
        }
        _words = (_numbered + 63) / 64;
        _links.assign(_numbered * _words * 2, 0);
        std::fill_n(_linksSet.begin(), _numbered, uint8_t{0});
    }

    // The bits of the candidates number i makes true, then those of the
    // ones made false in turn.
    const uint64_t* linksOf(std::size_t i) {
        uint64_t* bits = _links.data() + i * _words * 2;
        if (_linksSet[i] == 0) {
            _linksSet[i] = 1;
            forStrong(_nodeAt[i], [&](int made) {
                setBit(bits, made);
                forWeak(made, [&](int next) { setBit(bits + _words, next); });
            });
        }
        return bits;
    }

    void setBit(uint64_t* bits, int node) const {
        const auto i = static_cast<std::size_t>(_indexOf[static_cast<std::size_t>(node)]);
        bits[i / 64] |= uint64_t{1} << (i % 64);
    }

    // Whether some candidate start (assumed false) makes true proves
    // something: exactly when fromStart finds a chain, as that search reaches
    // every such candidate unless it stops at one that proves something.
    bool proves(int start) {
        if (_strongCount[static_cast<std::size_t>(start)] == 0)
            return false;  // makes nothing true
        const auto at = static_cast<std::size_t>(_indexOf[static_cast<std::size_t>(start)]);
        // Words of _words bits each: made false so far, made false last round,
        // made false next, made true.
        std::fill_n(_bits.begin(), _words * 4, uint64_t{0});
        uint64_t* reached = _bits.data();
        uint64_t* fresh = reached + _words;
        uint64_t* next = fresh + _words;
        uint64_t* madeTrue = next + _words;
        const uint64_t* first = linksOf(at);
        for (std::size_t w = 0; w < _words; ++w) {
            madeTrue[w] = first[w];
            fresh[w] = reached[w] = first[_words + w];
        }
        for (bool any = true; any;) {
            forBits(fresh, [&](std::size_t i) {
                const uint64_t* links = linksOf(i);
                for (std::size_t w = 0; w < _words; ++w) {
                    madeTrue[w] |= links[w];
                    next[w] |= links[_words + w];
                }
            });
            any = false;
            for (std::size_t w = 0; w < _words; ++w) {
                fresh[w] = next[w] & ~reached[w];
                reached[w] |= fresh[w];
                next[w] = 0;
                any = any || fresh[w] != 0;
            }
        }
        return anyConcludes(start, madeTrue);
    }

    // Whether concludes(start, z) for some z of the bits, with what it asks of
    // start worked out once for them all.
    bool anyConcludes(int start, const uint64_t* bits) const {
        const int ca = cellOf(start), da = digitOf(start);
        const DigitSet own = _g.Candidates(ca);
        const CellBits& seen = CellBits::PeersOf(ca);
        // The cells z for which a cell with da sees both ca and z.
        CellBits nearBoth;
        (seen & _g.CellsWith(da)).ForEach([&](int x) { nearBoth |= CellBits::PeersOf(x); });
        bool found = false;
        forBits(bits, [&](std::size_t i) {
            if (found)
                return;
            const int cz = cellOf(_nodeAt[i]), dz = digitOf(_nodeAt[i]);
            if (dz == da)
                found = cz == ca || nearBoth.Has(cz);
            else if (_kind != ChainKind::Alternating)
                found = false;
            else if (cz == ca)
                found = (own & ~(DigitBit(da) | DigitBit(dz)) & 0x1FF) != 0;
            else
                found = seen.Has(cz) && ((own & DigitBit(dz)) != 0 || _g.Has(cz, da));
        });
        return found;
    }

    template <typename Visit>
    void forBits(const uint64_t* bits, Visit&& visit) const {
        for (std::size_t w = 0; w < _words; ++w) {
            for (uint64_t left = bits[w]; left != 0; left &= left - 1)
                visit(w * 64 + static_cast<std::size_t>(std::countr_zero(left)));
        }
    }

    template <typename Visit>
    void forStrong(int node, Visit&& visit) const {
        const auto& list = _strong[static_cast<std::size_t>(node)];
        for (int i = 0; i < _strongCount[static_cast<std::size_t>(node)]; ++i)
            visit(list[static_cast<std::size_t>(i)]);
    }

    // Run calls it for one start at most: the one proves picks.
    bool fromStart(int start) {
        _reached.fill(false);
        _queue.clear();
        _queue.reserve(kNodes * 2);
        // from: the state a state was reached from, to walk a chain back.
        int from = start * 2;
        auto push = [this, &from](int n, bool isTrue) {
            const int state = n * 2 + (isTrue ? 1 : 0);
            auto& seen = _reached[static_cast<std::size_t>(state)];
            if (!seen) {
                seen = true;
                _from[static_cast<std::size_t>(state)] = from;
                _queue.push_back(state);
            }
        };
        for (int i = 0; i < _strongCount[static_cast<std::size_t>(start)]; ++i) {
            push(_strong[static_cast<std::size_t>(start)][static_cast<std::size_t>(i)], true);
        }
        for (std::size_t head = 0; head < _queue.size(); ++head) {
            from = _queue[head];
            const int n = _queue[head] / 2;
            if (_queue[head] % 2 == 1) {
                // Described only once it proves something: describing every
                // state reached made a question take milliseconds.
                if (concludes(start, n)) {
                    if (_found != nullptr)
                        describe(start, _queue[head]);
                    conclude(start, n);
                    return true;
                }
                forWeak(n, [&](int next) { push(next, false); });
            } else {
                for (int i = 0; i < _strongCount[static_cast<std::size_t>(n)]; ++i) {
                    push(_strong[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)], true);
                }
            }
        }
        return false;
    }

    // The chain from start (false) to end (a true state): its cells, and
    // what each strong link rests on.
    void describe(int start, int end) {
        *_found = Finding{};
        for (int state = end; state != start * 2; state = _from[static_cast<std::size_t>(state)]) {
            const int n = state / 2;
            addCell(cellOf(n));
            if (state % 2 == 1)
                describeStrong(_from[static_cast<std::size_t>(state)] / 2, n);
        }
        addCell(cellOf(start));
    }

    void addCell(int cell) {
        auto& cells = _found->cells;
        if (std::find(cells.begin(), cells.end(), cell) == cells.end())
            cells.push_back(cell);
    }

    void describeStrong(int a, int b) {
        const int ca = cellOf(a), cb = cellOf(b), d = digitOf(a);
        if (ca == cb) {
            RequireOnlyOwn(_g, *_found, ca);
            return;
        }
        for (int u : Board::UnitsOf()[static_cast<std::size_t>(ca)]) {
            const auto& cells = Board::Units()[static_cast<std::size_t>(u)];
            if (std::find(cells.begin(), cells.end(), cb) == cells.end() ||
                CountOf(_g.Places(u, d)) != 2)
                continue;
            _found->units.push_back(u);
            for (int c : cells) {
                if (c != ca && c != cb)
                    _found->premises.push_back(Candidate(c, d));
            }
            return;
        }
    }

    // Whether conclude(a, z) would place or strike anything.
    bool concludes(int a, int z) const {
        const int ca = cellOf(a), da = digitOf(a), cz = cellOf(z), dz = digitOf(z);
        if (a == z)
            return true;
        if (da == dz) {
            // A cell that sees both is neither of them.
            return (CellBits::PeersOf(ca) & CellBits::PeersOf(cz) & _g.CellsWith(da)).Any();
        }
        if (_kind != ChainKind::Alternating)
            return false;
        if (ca == cz)
            return (_g.Candidates(ca) & ~(DigitBit(da) | DigitBit(dz)) & 0x1FF) != 0;
        return Board::Sees(ca, cz) && (_g.Has(ca, dz) || _g.Has(cz, da));
    }

    // a or z is true.
    bool conclude(int a, int z) {
        const int ca = cellOf(a), da = digitOf(a), cz = cellOf(z), dz = digitOf(z);
        if (a == z) {
            _g.Place(ca, da);
            return true;
        }
        bool struck = false;
        if (da == dz) {
            const CellBits both = CellBits::PeersOf(ca) & CellBits::PeersOf(cz) & _g.CellsWith(da);
            both.ForEach([&](int c) { struck = _g.Eliminate(c, da) || struck; });
            return struck;
        }
        if (_kind != ChainKind::Alternating)
            return false;
        if (ca == cz) {
            for (int d = 1; d <= 9; ++d) {
                if (d != da && d != dz)
                    struck = _g.Eliminate(ca, d) || struck;
            }
        } else if (Board::Sees(ca, cz)) {
            struck = _g.Eliminate(ca, dz);
            struck = _g.Eliminate(cz, da) || struck;
        }
        return struck;
    }

    PencilGrid& _g;
    ChainKind _kind;
    Finding* _found;
    std::array<CellBits, 9> _linkedCells{};  // [d - 1]: the cells whose d has a strong link
    std::array<DigitSet, kGridCells> _linkedDigits{};  // [cell]: its digits with a strong link
    std::array<DigitSet, kGridCells> _inDigits{};      // [cell]: its digits in the graph
    // Each list holds _strongCount entries; the rest of it is never read.
    std::array<std::array<int, 4>, kNodes> _strong;
    std::array<int, kNodes> _strongCount{};
    // [n * 2 + 1]: n reached true, [n * 2]: n reached false; _from is read
    // only for states reached.
    std::array<bool, kNodes * 2> _reached;
    std::array<int, kNodes * 2> _from;
    std::vector<int> _queue;
    // The candidates with a strong link, numbered in rising order: [number]
    // the candidate, [candidate] its number (set for those only).
    std::array<int, kNodes> _nodeAt;
    std::size_t _numbered = 0;
    std::array<int, kNodes> _indexOf;
    std::size_t _words = 0;  // of bits over the numbered candidates
    // [number * _words * 2 ...]: as linksOf sets them down, once _linksSet.
    std::vector<uint64_t> _links;
    std::array<uint8_t, kNodes> _linksSet;
    std::array<uint64_t, (kNodes + 63) / 64 * 4> _bits;  // proves' working sets
};

}  // namespace

bool Chain(PencilGrid& g, ChainKind kind, Finding* found, DigitSet digits) {
    // Built once per step: a strike changes the links, and the next step rebuilds them.
    // On the stack (some 30 KB): no trip to the heap for each step.
    ChainSearch search(g, kind, found, digits);
    return search.Run();
}

}  // namespace technique
