#pragma once

#include <optional>
#include <string_view>

#include "technique/Technique.h"

namespace levelgen {

using technique::Band;

// The game's three level tables, and the sparse puzzles made for benchmarks.
enum class Mode { Simple, Classic, Hard, Sparse };

std::string_view ModeName(Mode mode);
std::optional<Mode> ModeNamed(std::string_view name);

// Whether a rating fits the mode's table: simple needs singles only, classic
// more than singles but no fish, wing or chain, hard at least one of those.
bool FitsMode(Mode mode, Band band);

// The mode whose table a file holds, from its name (speLevelData simple,
// norLevelData classic, hardLevelData hard).
std::optional<Mode> ModeOfTableFile(std::string_view path);

}  // namespace levelgen
