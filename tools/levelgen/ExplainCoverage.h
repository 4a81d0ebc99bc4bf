#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "core/Grid.h"

namespace levelgen {

// How many hint questions on a table's levels get an explanation. Each level
// is walked along its answer, filling its empty cells row by row; before each
// fill every empty cell is asked about.
struct CoverageReport {
    std::string name;
    int levels = 0;
    long questions = 0;
    long explained = 0;               // forced, with the answer's digit
    std::vector<std::string> beyond;  // "level 12 step 3 r4c5": the techniques ran out
    std::vector<std::string> wrong;   // explained to a digit other than the answer's
    double meanMicros = 0;
    double p99Micros = 0;
    double maxMicros = 0;
    // Earlier steps an explanation shows before its last one, over the
    // explained questions.
    double meanEarlier = 0;
    int medianEarlier = 0;
    int p90Earlier = 0;
    int maxEarlier = 0;
    std::array<long, 4> earlierCounts{};  // [n]: explanations with n earlier steps, [3]: 3 or more
    std::vector<std::string> slowest;     // "812.3 us level 12 step 3 r4c5", slowest first
    std::vector<std::string> problems;    // levels that could not be walked

    bool Complete() const { return explained == questions && problems.empty(); }
};

class ExplainCoverage {
public:
    struct Options {
        std::optional<int> levels;  // only the first N levels of each table
        int jobs = 1;
        int slowest = 0;  // how many of the slowest questions to name
    };

    explicit ExplainCoverage(Options options) : _options(options) {}

    CoverageReport CheckFile(const std::string& path) const;
    CoverageReport CheckTable(const BaseLevelData& table, const std::string& name) const;

private:
    Options _options;
};

}  // namespace levelgen
