#include <gtest/gtest.h>

#include <thread>

#include "core/BaseLevelData.h"
#include "framework/TextFile.h"
#include "tools/levelgen/Generator.h"

using namespace levelgen;
using namespace technique;

namespace {

// The simple table is the quickest to make again; the same code makes the
// other two, so a change to the generator shows here first. The recorded
// command is
//   shudu-levels generate --mode simple --count 300 --seed 2024 --out
//   content/Config/speLevelData.json
// (and likewise classic to norLevelData.json, hard to hardLevelData.json).
TEST(ShippedTablesTest, TheRecordedCommandMakesTheSimpleTable) {
    auto text = ReadTextFile(SHUDU_CONTENT_DIR "/Config/speLevelData.json");
    ASSERT_TRUE(text);
    auto shipped = BaseLevelData::Parse(*text);
    ASSERT_TRUE(shipped);

    Generator::Options o;
    o.mode = Mode::Simple;
    o.count = 300;
    o.seed = 2024;
    o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    BaseLevelData made;
    for (const Level& l : Generator::Generate(o)) {
        made.initLevelData.push_back(InitLevelData::FromGrid(l.puzzle, l.rating.Difficulty()));
    }
    EXPECT_TRUE(made == *shipped) << "regenerate the tables with the commands above";
}

}  // namespace
