#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "tools/levelgen/Mode.h"

namespace levelgen {

// What verify found in one level table.
struct TableReport {
    std::string name;
    std::optional<Mode> mode;
    int levels = 0;
    int lowest = 0;  // Difficulty range
    int highest = 0;
    std::vector<std::string> problems;  // empty: the table is sound

    bool Ok() const { return problems.empty(); }
};

// Checks level tables as shipped: every level a board of 81 cell values with
// exactly one solution, rated within its mode's band, Difficulty equal to the
// rating and never falling from one level to the next, and no puzzle twice in
// any of the tables checked together.
class TableVerifier {
public:
    struct Options {
        std::optional<Mode> mode;  // else taken from each file's name
        std::optional<int> count;  // levels each table must have
        int jobs = 1;
    };

    explicit TableVerifier(Options options) : _options(options) {}

    TableReport CheckFile(const std::string& path);
    TableReport CheckTable(const BaseLevelData& table, Mode mode, const std::string& name);

private:
    Options _options;
    std::set<std::string> _seen;  // puzzles of the tables checked so far
};

}  // namespace levelgen
