#include "technique/Steps.h"

namespace technique {

Step StepOf(Technique t) {
    switch (t) {
        case Technique::FullHouse:
            return FullHouse;
        case Technique::HiddenSingleBox:
            return HiddenSingleBox;
        case Technique::HiddenSingleLine:
            return HiddenSingleLine;
        case Technique::NakedSingle:
            return NakedSingle;
        case Technique::Pointing:
            return Pointing;
        case Technique::Claiming:
            return Claiming;
        case Technique::NakedPair:
            return [](PencilGrid& g) { return NakedSubset(g, 2); };
        case Technique::HiddenPair:
            return [](PencilGrid& g) { return HiddenSubset(g, 2); };
        case Technique::NakedTriple:
            return [](PencilGrid& g) { return NakedSubset(g, 3); };
        case Technique::HiddenTriple:
            return [](PencilGrid& g) { return HiddenSubset(g, 3); };
        case Technique::NakedQuad:
            return [](PencilGrid& g) { return NakedSubset(g, 4); };
        case Technique::HiddenQuad:
            return [](PencilGrid& g) { return HiddenSubset(g, 4); };
        case Technique::XWing:
            return [](PencilGrid& g) { return Fish(g, 2); };
        case Technique::XYWing:
            return XYWing;
        case Technique::XYZWing:
            return XYZWing;
        case Technique::Swordfish:
            return [](PencilGrid& g) { return Fish(g, 3); };
        case Technique::WWing:
            return WWing;
        case Technique::XChain:
            return [](PencilGrid& g) { return Chain(g, ChainKind::SingleDigit); };
        case Technique::XYChain:
            return [](PencilGrid& g) { return Chain(g, ChainKind::BivalueCells); };
        case Technique::Jellyfish:
            return [](PencilGrid& g) { return Fish(g, 4); };
        case Technique::AlternatingChain:
            return [](PencilGrid& g) { return Chain(g, ChainKind::Alternating); };
        case Technique::Beyond:
            break;
    }
    return nullptr;
}

}  // namespace technique
