/*
 * Holds the fixed facts about the techniques in one table and turns techniques and bands into
 * names and back. Lookup by technique is by position, lookup by name is a search that gives
 * nullopt for an unknown name.
 */
#include "technique/Technique.h"

#include <array>

namespace technique {
namespace {

// Rows must stand in the order of the Technique enumerators, because InfoOf uses the enumerator's
// value as the index; a row out of place would give another technique's facts. The numbers rise
// from 10 to 90 down the table.
constexpr std::array<TechniqueInfo, 22> kTechniques{{
    {Technique::FullHouse, "full-house", 10, Band::Singles},
    {Technique::HiddenSingleBox, "hidden-single-box", 12, Band::Singles},
    {Technique::HiddenSingleLine, "hidden-single-line", 15, Band::Singles},
    {Technique::NakedSingle, "naked-single", 20, Band::Singles},
    {Technique::Pointing, "pointing", 26, Band::Subsets},
    {Technique::Claiming, "claiming", 28, Band::Subsets},
    {Technique::NakedPair, "naked-pair", 30, Band::Subsets},
    {Technique::HiddenPair, "hidden-pair", 34, Band::Subsets},
    {Technique::NakedTriple, "naked-triple", 36, Band::Subsets},
    {Technique::HiddenTriple, "hidden-triple", 40, Band::Subsets},
    {Technique::NakedQuad, "naked-quad", 50, Band::Subsets},
    {Technique::HiddenQuad, "hidden-quad", 54, Band::Subsets},
    {Technique::XWing, "x-wing", 60, Band::Advanced},
    {Technique::XYWing, "xy-wing", 62, Band::Advanced},
    {Technique::XYZWing, "xyz-wing", 64, Band::Advanced},
    {Technique::Swordfish, "swordfish", 66, Band::Advanced},
    {Technique::WWing, "w-wing", 68, Band::Advanced},
    {Technique::XChain, "x-chain", 70, Band::Advanced},
    {Technique::XYChain, "xy-chain", 72, Band::Advanced},
    {Technique::Jellyfish, "jellyfish", 74, Band::Advanced},
    {Technique::AlternatingChain, "alternating-chain", 78, Band::Advanced},
    {Technique::Beyond, "beyond", 90, Band::Beyond},
}};

}  // namespace

const TechniqueInfo& InfoOf(Technique t) {
    return kTechniques[static_cast<std::size_t>(t)];
}

std::optional<Technique> TechniqueNamed(std::string_view name) {
    for (const TechniqueInfo& info : kTechniques) {
        // The match is exact, including case: "x-wing" is found, "X-Wing" is not.
        if (info.name == name)
            return info.technique;
    }
    return std::nullopt;
}

std::string_view BandName(Band band) {
    switch (band) {
        case Band::Singles:
            return "singles";
        case Band::Subsets:
            return "subsets";
        case Band::Advanced:
            return "advanced";
        case Band::Beyond:
            return "beyond";
    }
    // Reached only by a value that is none of the four enumerators.
    return "?";
}

std::optional<Band> BandNamed(std::string_view name) {
    // Comparing through BandName keeps the spellings in one place; a new band must be added to
    // this list as well to be found by name.
    for (Band b : {Band::Singles, Band::Subsets, Band::Advanced, Band::Beyond}) {
        if (BandName(b) == name)
            return b;
    }
    return std::nullopt;
}

}  // namespace technique
