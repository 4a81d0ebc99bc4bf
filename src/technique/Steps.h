#pragma once

#include "technique/PencilGrid.h"
#include "technique/Technique.h"

namespace technique {

// A step finds uses of one technique on the board and applies them: singles
// place every digit they find in one sweep, the other techniques apply the
// first use that strikes a candidate. False when the technique finds nothing
// to do.
using Step = bool (*)(PencilGrid&);

// The step of each technique but Beyond.
Step StepOf(Technique t);

bool FullHouse(PencilGrid& g);
bool HiddenSingleBox(PencilGrid& g);
bool HiddenSingleLine(PencilGrid& g);
bool NakedSingle(PencilGrid& g);

bool Pointing(PencilGrid& g);
bool Claiming(PencilGrid& g);
bool NakedSubset(PencilGrid& g, int size);
bool HiddenSubset(PencilGrid& g, int size);

bool Fish(PencilGrid& g, int size);  // 2 X-Wing, 3 Swordfish, 4 Jellyfish
bool XYWing(PencilGrid& g);
bool XYZWing(PencilGrid& g);
bool WWing(PencilGrid& g);

enum class ChainKind {
    SingleDigit,   // X-chain: one digit, links within units
    BivalueCells,  // XY-chain: cells of two candidates, linked by a shared digit
    Alternating,   // any alternation of strong and weak links
};
bool Chain(PencilGrid& g, ChainKind kind);

}  // namespace technique
