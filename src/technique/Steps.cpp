#include "technique/Steps.h"

namespace technique {

void RequireAbsent(Finding& found, int cell, DigitSet absent) {
    for (int d = 1; d <= 9; ++d) {
        if (absent & DigitBit(d))
            found.premises.push_back(Candidate(cell, d));
    }
}

void RequireOnlyOwn(const PencilGrid& g, Finding& found, int cell) {
    RequireAbsent(found, cell, static_cast<DigitSet>(0x1FF & ~g.Candidates(cell)));
}

Step StepOf(Technique t) {
    switch (t) {
        case Technique::FullHouse:
            return [](PencilGrid& g, Finding* f) { return FullHouse(g, f); };
        case Technique::HiddenSingleBox:
            return [](PencilGrid& g, Finding* f) { return HiddenSingleBox(g, f); };
        case Technique::HiddenSingleLine:
            return [](PencilGrid& g, Finding* f) { return HiddenSingleLine(g, f); };
        case Technique::NakedSingle:
            return [](PencilGrid& g, Finding* f) { return NakedSingle(g, f); };
        case Technique::Pointing:
            return [](PencilGrid& g, Finding* f) { return Pointing(g, f); };
        case Technique::Claiming:
            return [](PencilGrid& g, Finding* f) { return Claiming(g, f); };
        case Technique::NakedPair:
            return [](PencilGrid& g, Finding* f) { return NakedSubset(g, 2, f); };
        case Technique::HiddenPair:
            return [](PencilGrid& g, Finding* f) { return HiddenSubset(g, 2, f); };
        case Technique::NakedTriple:
            return [](PencilGrid& g, Finding* f) { return NakedSubset(g, 3, f); };
        case Technique::HiddenTriple:
            return [](PencilGrid& g, Finding* f) { return HiddenSubset(g, 3, f); };
        case Technique::NakedQuad:
            return [](PencilGrid& g, Finding* f) { return NakedSubset(g, 4, f); };
        case Technique::HiddenQuad:
            return [](PencilGrid& g, Finding* f) { return HiddenSubset(g, 4, f); };
        case Technique::XWing:
            return [](PencilGrid& g, Finding* f) { return Fish(g, 2, f); };
        case Technique::XYWing:
            return [](PencilGrid& g, Finding* f) { return XYWing(g, f); };
        case Technique::XYZWing:
            return [](PencilGrid& g, Finding* f) { return XYZWing(g, f); };
        case Technique::Swordfish:
            return [](PencilGrid& g, Finding* f) { return Fish(g, 3, f); };
        case Technique::WWing:
            return [](PencilGrid& g, Finding* f) { return WWing(g, f); };
        case Technique::XChain:
            return [](PencilGrid& g, Finding* f) { return Chain(g, ChainKind::SingleDigit, f); };
        case Technique::XYChain:
            return [](PencilGrid& g, Finding* f) { return Chain(g, ChainKind::BivalueCells, f); };
        case Technique::Jellyfish:
            return [](PencilGrid& g, Finding* f) { return Fish(g, 4, f); };
        case Technique::AlternatingChain:
            return [](PencilGrid& g, Finding* f) { return Chain(g, ChainKind::Alternating, f); };
        case Technique::Beyond:
            break;
    }
    return nullptr;
}

}  // namespace technique
