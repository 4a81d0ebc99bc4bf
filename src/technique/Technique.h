#pragma once

#include <optional>
#include <string_view>

namespace technique {

// Solving techniques, easiest first; the human-style solver always uses the
// easiest one that makes progress.
enum class Technique {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleLine,
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    NakedQuad,
    HiddenQuad,
    XWing,
    XYWing,
    XYZWing,
    Swordfish,
    WWing,
    XChain,
    XYChain,
    Jellyfish,
    AlternatingChain,
    Beyond,  // none of the above finishes the puzzle: trial and error or worse
};

// The four difficulty bands, by what a player must know.
enum class Band { Singles = 1, Subsets = 2, Advanced = 3, Beyond = 4 };

struct TechniqueInfo {
    Technique technique;
    std::string_view name;  // as printed by the tool
    int weight;             // difficulty weight, rising with the technique
    Band band;
};

const TechniqueInfo& InfoOf(Technique t);
std::optional<Technique> TechniqueNamed(std::string_view name);
std::string_view BandName(Band band);
std::optional<Band> BandNamed(std::string_view name);

}  // namespace technique
