/*
 * Hands the arguments, without the program name, and the standard streams to RunLevels, whose
 * result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelgen/LevelsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return levelgen::RunLevels(args, std::cin, std::cout, std::cerr);
}
