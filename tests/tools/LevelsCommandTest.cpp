/*
 * Drives the levels command line from end to end through RunLevels, inside the test program. The
 * levels helper feeds it arguments and input text and hands back the exit status with both output
 * streams, which the tests compare. Tests that need files use the LevelsCommandTest fixture, whose
 * folder holds tables made either by the generate command or by writeTable. The statuses expected
 * here are 0 for success, 1 for bad data and 2 for a bad command line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "framework/TextFile.h"
#include "technique/HumanSolver.h"
#include "technique/Technique.h"
#include "tests/support/LogCapture.h"
#include "tools/levelgen/LevelsCommand.h"
#include "tools/levelgen/PuzzleText.h"

namespace fs = std::filesystem;
using namespace levelgen;
using namespace technique;

namespace {

// Tests below vary this puzzle. Its answer starts with 4, so a 5 put in the first cell leaves no
// solution, and emptying the last row, which holds 5, 1 and 3, leaves more than one.
constexpr const char* kPuzzle =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
constexpr const char* kAnswer =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Each call has its own streams, so the output of one run cannot show up in the next.
Outcome levels(std::vector<std::string> args, const std::string& input = "") {
    testing_support::LogCapture quiet;  // a broken table is logged as well as reported
    std::istringstream in(input);
    std::ostringstream out, err;
    Outcome r;
    r.status = RunLevels(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

class LevelsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests apart when several test programs run at once. An
        // id can come round again, so SetUp first clears whatever an earlier run may have left
        // under the same name.
        _dir = fs::temp_directory_path() /
               (std::string("shudu-levels-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string path(const std::string& name) const { return (_dir / name).string(); }

    // A table of the given puzzles, each with its true rating unless overridden.
    std::string writeTable(const std::string& name, const std::vector<std::string>& puzzles,
                           const std::vector<int>& difficulties = {}) {
        BaseLevelData table;
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            Grid g = ParsePuzzleLine(puzzles[i]).value();
            // Overrides go by position, and puzzles past the end of the list get their real
            // rating: with {1500}, the first level claims 1500 and a second one would be rated.
            int d = i < difficulties.size() ? difficulties[i] : HumanSolver::Rate(g).Difficulty();
            table.initLevelData.push_back(InitLevelData::FromGrid(g, d));
        }
        EXPECT_TRUE(WriteTextFileAtomic(path(name), table.ToJsonText(), true));
        return path(name);
    }

    fs::path _dir;
};

// The comment and the blank line produce no output, while a puzzle without a solution prints
// "none" and still counts as success. The empty board has many solutions, so its expected line
// also pins the order in which the solver tries digits.
TEST(LevelsSolveTest, AnswersEachLineLikeTheGame) {
    const std::string input =
        std::string("# a comment\n\n") + kPuzzle + "\n" + kAnswer + " already solved\n" +
        "5.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\n" +
        std::string(81, '0') + "\n";
    Outcome r = levels({"solve"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        std::string(kAnswer) + "\n" + kAnswer + "\nnone\n" +
            "123456789456789123789123456214365897365897214897214365531642978642978531978531642\n");
}

// The bad line gets a line of output of its own, so line n of the output still belongs to line n
// of the input. The error text names the line number, here 1.
TEST(LevelsSolveTest, KeepsLinesInStepPastABadOne) {
    Outcome r = levels({"solve"}, std::string("12x\n") + kPuzzle + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string("invalid\n") + kAnswer + "\n");
    EXPECT_NE(r.err.find(":1:"), std::string::npos);
}

// The first puzzle has 32 givens and so 49 empty cells; with a weight of 12 its difficulty is 12 *
// 100 + 49 = 1249. Puzzles that cannot be rated get a word in place of the figures and do not
// change the status.
TEST(LevelsRateTest, PrintsDifficultyBandTechniqueAndGivens) {
    const std::string input =
        std::string(kPuzzle) + "\n" +
        "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9.........\n" +
        "5.3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..\n";
    Outcome r = levels({"rate"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1249 1 hidden-single-box 32\nnot-unique\nno-solution\n");
}

TEST_F(LevelsCommandTest, GeneratesATableThatVerifies) {
    Outcome made = levels({"generate", "--mode", "classic", "--count", "4", "--seed", "3", "--jobs",
                           "2", "--out", path("norLevelData.json")});
    ASSERT_EQ(made.status, 0) << made.err;
    // Read as binary so that the three bytes of the UTF-8 byte order mark can be checked as
    // written. They stay in the text passed to Parse, which has to accept them.
    std::ifstream file(path("norLevelData.json"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    auto table = BaseLevelData::Parse(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->initLevelData.size(), 4u);

    // No mode is given, so verify takes it from the file name: norLevelData means classic.
    Outcome checked = levels({"verify", "--count", "4", path("norLevelData.json")});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("4 classic levels"), std::string::npos);
    // As a simple table it fails: its levels need more than singles.
    EXPECT_EQ(levels({"verify", "--mode", "simple", path("norLevelData.json")}).status, 1);

    // Rating the file again must give the stored difficulties in table order. Only the first
    // number of each line matters, and getline drops the rest. As difficulty starts at 0 each
    // time, a missing line shows up as a mismatch.
    Outcome rated = levels({"rate", path("norLevelData.json")});
    EXPECT_EQ(rated.status, 0);
    std::istringstream lines(rated.out);
    for (const auto& level : table->initLevelData) {
        int difficulty = 0;
        std::string rest;
        lines >> difficulty;
        std::getline(lines, rest);
        EXPECT_EQ(difficulty, level.Difficulty);
    }
}

TEST_F(LevelsCommandTest, PrintsPuzzleLinesWithoutOut) {
    Outcome r = levels({"generate", "--mode", "simple", "--count", "3", "--seed", "9"});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    int n = 0;
    while (std::getline(lines, line))
        n += ParsePuzzleLine(line) ? 1 : 0;
    EXPECT_EQ(n, 3);
}

// An empty difficulties list means true ratings. The problem text need only appear somewhere in
// the error output.
struct BrokenTable {
    const char* name;
    std::vector<std::string> puzzles;
    std::vector<int> difficulties;
    const char* problem;
};

// Simple-band puzzles rated 1249 and 1241 (see the rate test).
const std::string kEasy = kPuzzle;
// Both puzzles need the same technique, so the givens decide: 41 empty cells here against 49 in
// kEasy. A table in rising order therefore has kEasier first.
const std::string kEasier =
    "...4.279..5.17.....7..95..33..7..6.12...86.496..25....729...386863.27.5..4.63.97.";

TEST_F(LevelsCommandTest, VerifyFindsEachKindOfFault) {
    // Each table is meant to break one rule. Two copies of a puzzle have equal difficulty, so
    // "twice" does not break the order, and "notUnique" states a 0 because a puzzle with several
    // solutions has no rating to fill in.
    const BrokenTable cases[] = {
        {"falling", {kEasy, kEasier}, {}, "level 2 has Difficulty 1241, below level 1's 1249"},
        {"wrongDifficulty", {kEasier}, {1500}, "level 1 has Difficulty 1500, but rates 1241"},
        {"twice", {kEasy, kEasy}, {}, "level 2 repeats an earlier puzzle"},
        {"notUnique",
         {"..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9........."},
         {0},
         "level 1 has more than one solution"},
        {"outsideBand",
         {"4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......"},
         {},
         "level 1 needs pointing (band 2), outside the simple band"},
    };
    for (const BrokenTable& c : cases) {
        // The speLevelData prefix makes verify treat the table as a simple one, which the
        // "outsideBand" case depends on.
        std::string file =
            writeTable(std::string("speLevelData-") + c.name + ".json", c.puzzles, c.difficulties);
        Outcome r = levels({"verify", file});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.name << ": " << r.err;
    }
}

TEST_F(LevelsCommandTest, VerifyChecksCountNamesAndReadability) {
    std::string good = writeTable("speLevelData.json", {kEasier, kEasy});
    EXPECT_EQ(levels({"verify", good}).status, 0);
    EXPECT_NE(levels({"verify", "--count", "3", good}).err.find("has 2 levels, not 3"),
              std::string::npos);
    // This name says nothing of a mode, so verify refuses the table until --mode supplies one.
    std::string unnamed = writeTable("levels.json", {kEasier});
    EXPECT_NE(levels({"verify", unnamed}).err.find("no mode"), std::string::npos);
    EXPECT_EQ(levels({"verify", "--mode", "simple", unnamed}).status, 0);
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // verify reads it.
    std::ofstream(path("hardLevelData.json")) << "配置文件不存在，请检查配置。";
    EXPECT_NE(levels({"verify", path("hardLevelData.json")}).err.find("is no level table"),
              std::string::npos);
    // Nothing in this test writes that file, and the folder belongs to this test alone, so the
    // table written by the generate test cannot be found here.
    EXPECT_NE(levels({"verify", path("norLevelData.json")}).err.find("cannot be read"),
              std::string::npos);
    // The same puzzle in two tables is a repeat too.
    std::string other = writeTable("speLevelData2.json", {kEasy});
    EXPECT_NE(levels({"verify", good, other}).err.find("repeats"), std::string::npos);
}

TEST(LevelsUsageTest, BadCommandLinesExitWithTwo) {
    // These cover a missing or unknown command, bad or missing option values, an unknown option
    // and arguments in the wrong place. The generator has a sparse mode, but verify does not take
    // it.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"frobnicate"},
        {"generate", "--mode", "medium", "--count", "1", "--seed", "1"},
        {"generate", "--mode", "hard", "--count", "0", "--seed", "1"},
        {"generate", "--mode", "hard", "--count", "1"},
        {"generate", "--mode", "hard", "--count", "1", "--seed", "-4"},
        {"generate", "--mode", "hard", "--count", "1", "--seed", "1", "--jobs", "0"},
        {"generate", "--mode", "hard", "--count", "1", "--seed", "1", "--colour", "red"},
        {"verify"},
        {"verify", "--mode", "sparse", "x.json"},
        {"solve", "extra"},
    };
    for (const auto& args : lines) {
        Outcome r = levels(args);
        // The first command line is empty and has no args[0] to print.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("--help"), std::string::npos);
    }
}

TEST(LevelsUsageTest, HelpShowsTheWholeScale) {
    Outcome r = levels({"--help"});
    EXPECT_EQ(r.status, 0);
    // This loop includes Beyond, unlike those that run the techniques, because the help lists it
    // with a weight too. An entry reads as name, space, weight, such as "hidden-single-box 12".
    for (int t = 0; t <= static_cast<int>(Technique::Beyond); ++t) {
        const TechniqueInfo& info = InfoOf(static_cast<Technique>(t));
        EXPECT_NE(r.out.find(std::string(info.name) + " " + std::to_string(info.weight)),
                  std::string::npos)
            << info.name;
    }
    EXPECT_EQ(levels({"help"}).out, r.out);
}

}  // namespace
