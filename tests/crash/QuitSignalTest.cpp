// The real game asked to end by a signal, as a closed terminal or the
// system's shutdown asks: it quits as the player quitting does, so the
// stores hold what the quit handlers write.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <string>

#include "engine/platform/PrefsStore.h"
#include "tests/crash/GameProcess.h"
#include "tests/crash/LevelAnswers.h"
#include "tests/crash/PlayScript.h"
#include "tests/crash/SavedState.h"
#include "tests/platform/TempFolder.h"

namespace crash_test {
namespace {

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsTheGameThroughItsQuitHandlers) {
    platform_test::TempFolder work;
    const std::string data = (work.path() / "data").string();
    const std::string script = (work.path() / "play.script").string();
    const LevelAnswers answers;
    std::mt19937 random{7};
    PlayScript::Options options;
    options.levels = 40;  // far more than the signal leaves time for
    std::ofstream(script) << PlayScript(answers, random, options)
                                 .Write(PlayerState{100, {1, 1, 1}}, VolumeState{}, false);
    GameProcess game({"--headless", "--data-dir", data, "--script", script});
    const GameProcess::Outcome outcome =
        game.SignalAfter(std::chrono::milliseconds(1500), GetParam(), std::chrono::seconds(60));

    EXPECT_FALSE(outcome.killed);
    EXPECT_GE(outcome.exitStatus, 0) << "ended by the signal itself:\n" << outcome.log;
    EXPECT_NE(outcome.log.find("Quit requested by a signal"), std::string::npos) << outcome.log;
    // The close date is written at quit, and saved.
    engine::PrefsStore prefs(data);
    EXPECT_FALSE(prefs.GetString("NewAppLastCloseDate").empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& p) { return p.param == SIGHUP ? "Hangup" : "Terminate"; });

}  // namespace
}  // namespace crash_test
