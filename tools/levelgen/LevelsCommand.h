#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace levelgen {

// The shudu-levels command line: args without the program name. Returns the
// exit status: 0 done, 1 a puzzle or table failed, 2 a usage error.
int RunLevels(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

// The text of --help, with the difficulty scale.
std::string LevelsHelp();

}  // namespace levelgen
