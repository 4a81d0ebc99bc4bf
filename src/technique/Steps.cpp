/*
 * Maps a technique to the code that applies it, to the code that lists its uses, and to the kind
 * of board change that makes it worth trying again. The three switches stand apart, so a new
 * technique has to be considered in each: left out, it gets a Step with no function, lists no
 * uses, and counts as worth trying after every change.
 */
#include "technique/Steps.h"

namespace technique {

// For cell 10 and absent {1, 4} this adds 90 and 93, as Candidate(10, 1) is 10 * 9 + 0.
void RequireAbsent(Finding& found, int cell, DigitSet absent) {
    for (int d = 1; d <= 9; ++d) {
        if (absent & DigitBit(d))
            found.premises.push_back(Candidate(cell, d));
    }
}

// A cell with candidates {2, 5} has the set 0x012; the complement within nine digits is 0x1ED,
// which makes seven premises.
void RequireOnlyOwn(const PencilGrid& g, Finding& found, int cell) {
    RequireAbsent(found, cell, static_cast<DigitSet>(0x1FF & ~g.Candidates(cell)));
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in Step.
// Sizes and chain kinds are fixed here; from the scope a step gets the digits or the units, or
// nothing, in which case it searches the whole board.
Step StepOf(Technique t) {
    using G = PencilGrid;
    using F = Finding;
    using S = Scope;
    switch (t) {
        case Technique::FullHouse:
            return {[](G& g, F* f, const S&) { return FullHouse(g, f); }};
        case Technique::HiddenSingleBox:
            return {[](G& g, F* f, const S&) { return HiddenSingleBox(g, f); }};
        case Technique::HiddenSingleLine:
            return {[](G& g, F* f, const S&) { return HiddenSingleLine(g, f); }};
        case Technique::NakedSingle:
            return {[](G& g, F* f, const S&) { return NakedSingle(g, f); }};
        case Technique::Pointing:
            return {[](G& g, F* f, const S& s) { return Pointing(g, f, s.digits); }};
        case Technique::Claiming:
            return {[](G& g, F* f, const S& s) { return Claiming(g, f, s.digits); }};
        case Technique::NakedPair:
            return {[](G& g, F* f, const S& s) { return NakedSubset(g, 2, f, s.units); }};
        case Technique::HiddenPair:
            return {[](G& g, F* f, const S& s) { return HiddenSubset(g, 2, f, s.units); }};
        case Technique::NakedTriple:
            return {[](G& g, F* f, const S& s) { return NakedSubset(g, 3, f, s.units); }};
        case Technique::HiddenTriple:
            return {[](G& g, F* f, const S& s) { return HiddenSubset(g, 3, f, s.units); }};
        case Technique::NakedQuad:
            return {[](G& g, F* f, const S& s) { return NakedSubset(g, 4, f, s.units); }};
        case Technique::HiddenQuad:
            return {[](G& g, F* f, const S& s) { return HiddenSubset(g, 4, f, s.units); }};
        case Technique::XWing:
            return {[](G& g, F* f, const S& s) { return Fish(g, 2, f, s.digits); }};
        case Technique::XYWing:
            return {[](G& g, F* f, const S&) { return XYWing(g, f); }};
        case Technique::XYZWing:
            return {[](G& g, F* f, const S&) { return XYZWing(g, f); }};
        case Technique::Swordfish:
            return {[](G& g, F* f, const S& s) { return Fish(g, 3, f, s.digits); }};
        case Technique::WWing:
            return {[](G& g, F* f, const S&) { return WWing(g, f); }};
        case Technique::XChain:
            return {[](G& g, F* f, const S& s) {
                return Chain(g, ChainKind::SingleDigit, f, s.digits);
            }};
        case Technique::XYChain:
            return {[](G& g, F* f, const S&) { return Chain(g, ChainKind::BivalueCells, f); }};
        case Technique::Jellyfish:
            return {[](G& g, F* f, const S& s) { return Fish(g, 4, f, s.digits); }};
        case Technique::AlternatingChain:
            return {[](G& g, F* f, const S&) { return Chain(g, ChainKind::Alternating, f); }};
        case Technique::Beyond:
            // The Step returned for Beyond has a null run, so a caller must not call it.
            break;
    }
    return {};
}

bool ForEachUse(Technique t, const PencilGrid& g, const UseVisitor& visit) {
    // One Finding serves all uses and is cleared before the next, so a visitor that wants to keep
    // it has to copy it.
    Finding found;
    const EachUse use{g, visit, found};
    switch (t) {
        case Technique::Pointing:
            return EachPointing(use);
        case Technique::Claiming:
            return EachClaiming(use);
        case Technique::NakedPair:
            return EachNakedSubset(2, use);
        case Technique::HiddenPair:
            return EachHiddenSubset(2, use);
        case Technique::NakedTriple:
            return EachNakedSubset(3, use);
        case Technique::HiddenTriple:
            return EachHiddenSubset(3, use);
        case Technique::NakedQuad:
            return EachNakedSubset(4, use);
        case Technique::HiddenQuad:
            return EachHiddenSubset(4, use);
        default:
            // False here looks the same as a listing that visit did not stop, so it does not say
            // whether the technique has a use.
            return false;
    }
}

// The answer holds only for a step that found nothing before the change. True costs at most a
// wasted search, while a wrong false would lose a use.
bool MayFind(Technique t, const Scope& changed) {
    switch (t) {
        case Technique::Pointing:
        case Technique::Claiming:
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::Jellyfish:
        case Technique::XChain:
            return changed.digits != 0;  // each use is of one digit
        case Technique::NakedPair:
        case Technique::HiddenPair:
        case Technique::NakedTriple:
        case Technique::HiddenTriple:
        case Technique::NakedQuad:
        case Technique::HiddenQuad:
            return changed.units != 0;  // each use lies in one unit
        case Technique::XYWing:
        case Technique::XYChain:
            // Made of two-candidate cells only: with no new one, every use
            // there is now was there before, striking no more than it did.
            return changed.pairs;
        case Technique::XYZWing:
            // The pivot of an XYZ-Wing has three candidates and its wings two, so a cell newly
            // down to either number can complete one.
            return changed.pairs || changed.triples;
        default:
            // Singles, W-Wings and alternating chains are tried again whatever changed.
            return true;
    }
}

}  // namespace technique
