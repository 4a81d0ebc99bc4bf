#pragma once

#include <optional>
#include <vector>

#include "technique/Steps.h"

namespace technique {

// One use of a technique on the way to a single: as it was found, and the
// board it leaves.
struct ShortcutUse {
    Technique technique = Technique::FullHouse;
    Finding finding;
    PencilGrid after;
};

// A few uses, each on the board the one before leaves, after which single
// places the target's digit.
struct Shortcut {
    std::vector<ShortcutUse> uses;
    ForcedSingle single;
    Technique hardest = Technique::FullHouse;  // of the uses and the single
};

// Looks for the fewest uses of techniques after which a single forces an
// empty cell, up to two, and of as few the easiest (by the hardest technique
// among them, then singles before strikes and easier techniques first). The
// first use may be anywhere; the last must touch the cell's houses. Placing
// singles and the techniques that list their uses are tried: with one use,
// locked candidates and every subset; with two, locked candidates only, as
// trying every subset on every board after a first use costs too much.
class ShortcutSearch {
public:
    // g: a board that is not broken, where no single forces cell yet;
    // digit: the cell's answer.
    static std::optional<Shortcut> Find(const PencilGrid& g, int cell, int digit, int most);
};

}  // namespace technique
