/*
 * Converts between modes, their names and their table files, and decides which bands a mode
 * accepts. The functions keep no state.
 */
#include "tools/levelgen/Mode.h"

namespace levelgen {

std::string_view ModeName(Mode mode) {
    switch (mode) {
        case Mode::Simple:
            return "simple";
        case Mode::Classic:
            return "classic";
        case Mode::Hard:
            return "hard";
        case Mode::Sparse:
            return "sparse";
    }
    return "?";
}

std::optional<Mode> ModeNamed(std::string_view name) {
    // Searches by way of ModeName, so each spelling stands in one place. A new mode must be added
    // to this list too.
    for (Mode m : {Mode::Simple, Mode::Classic, Mode::Hard, Mode::Sparse}) {
        if (ModeName(m) == name)
            return m;
    }
    return std::nullopt;
}

bool FitsMode(Mode mode, Band band) {
    switch (mode) {
        case Mode::Simple:
            return band == Band::Singles;
        case Mode::Classic:
            return band == Band::Subsets;
        case Mode::Hard:
            // Open at the top, so bands after Advanced fit as well; this depends on the order of
            // Band's enumerators.
            return band >= Band::Advanced;
        case Mode::Sparse:
            return true;
    }
    return false;
}

std::optional<Mode> ModeOfTableFile(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    // Folders are cut off first: "hardLevelData/speLevelData.json" is Simple.
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.starts_with("speLevelData"))
        return Mode::Simple;
    if (name.starts_with("norLevelData"))
        return Mode::Classic;
    if (name.starts_with("hardLevelData"))
        return Mode::Hard;
    return std::nullopt;
}

}  // namespace levelgen
