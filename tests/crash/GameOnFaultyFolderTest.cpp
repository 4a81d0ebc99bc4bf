// The real game on a data folder that takes no writes, read-only or full,
// after an earlier start saved progress there: it plays level after level to
// their wins with the volumes changed on the way, every failed write has its
// log line, and what was saved before is still there, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "tests/crash/GameProcess.h"
#include "tests/crash/LevelAnswers.h"
#include "tests/crash/PlayScript.h"
#include "tests/crash/SavedState.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/DataFolderFault.h"

namespace crash_test {
namespace {

using testing_support::DataFolderFault;
namespace fs = std::filesystem;

// A missing file gives an empty string, the same as an empty file.
std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GameOnFaultyFolderTest : public ::testing::TestWithParam<DataFolderFault::Kind> {
protected:
    // Plays `levels` levels in one start; the outcome of the whole run.
    GameProcess::Outcome play(const DiskState& from, int levels) {
        PlayScript::Options options;
        options.levels = levels;
        options.settingsChance = 1.0;
        options.expect = true;
        options.resumeOffered = fs::exists(data / "Resume.json");
        std::ofstream(script) << PlayScript(answers, random, options)
                                     .Write(from.player.value_or(PlayerState{100, {1, 1, 1}}),
                                            from.volume.value_or(VolumeState{}), from.autoLogin);
        GameProcess game({"--headless", "--data-dir", data.string(), "--script", script});
        return game.Wait(std::chrono::seconds(120));
    }

    platform_test::TempFolder work;
    const fs::path data = work.path() / "data";
    // Beside the data folder, not in it, so the second script can be written while the fault is
    // on.
    const std::string script = (work.path() / "play.script").string();
    const std::string scratch = (work.path() / "opened").string();
    const LevelAnswers answers;
    // A fixed seed gives each fault the same scripts; the second play goes on from where the first
    // left the generator.
    std::mt19937 random{2024};
};

TEST_P(GameOnFaultyFolderTest, PlaysOnWithALogLinePerFailedWriteAndLosesNothing) {
    fs::create_directories(data);
    const GameProcess::Outcome earlier = play(DiskState{}, 1);
    ASSERT_EQ(earlier.exitStatus, 0) << earlier.log;
    const DiskState saved = DiskState::Read(data.string(), scratch);
    // Without saved files the byte comparisons at the end would compare empty with empty and pass.
    ASSERT_TRUE(saved.player && saved.volume) << "the earlier start saved nothing";
    const std::string player = bytes(data / "localData.json");
    const std::string settings = bytes(data / "Volume.json");

    std::string why;
    // Comes after the healthy start and the copies of its files. A machine that cannot produce
    // this fault skips the test, with the reason in `why`.
    auto fault = DataFolderFault::Make(GetParam(), data, why);
    if (!fault)
        GTEST_SKIP() << "no " << DataFolderFault::Name(GetParam()) << " folder here: " << why;
    // The script has to begin from the saved state, since agreement, login and the levels to open
    // depend on it.
    const GameProcess::Outcome outcome = play(saved, 3);

    EXPECT_EQ(outcome.exitStatus, 0) << "every level opened and was won:\n" << outcome.log;
    EXPECT_NE(outcome.log.find("localData.json could not be written"), std::string::npos);
    EXPECT_NE(outcome.log.find("Volume.json could not be written"), std::string::npos);
    EXPECT_NE(outcome.log.find("Preferences not saved"), std::string::npos);
    // A single completed save would mean that the fault did not hold.
    EXPECT_EQ(outcome.log.find("localData.json saved:"), std::string::npos);
    // Lifted before the stores are opened again, so the reads below meet an ordinary folder.
    fault.reset();

    EXPECT_EQ(bytes(data / "localData.json"), player);
    EXPECT_EQ(bytes(data / "Volume.json"), settings);
    const DiskState after = DiskState::Read(data.string(), scratch);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(after.problems.empty()) << after.problems.front();
    EXPECT_EQ(after.prefsKeys, saved.prefsKeys);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GameOnFaultyFolderTest,
    ::testing::Values(DataFolderFault::Kind::ReadOnly, DataFolderFault::Kind::Full),
    DataFolderFault::TestName<::testing::TestParamInfo<DataFolderFault::Kind>>);

}  // namespace
}  // namespace crash_test
