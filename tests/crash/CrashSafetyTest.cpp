// The real game, playing and saving, killed with SIGKILL at random moments:
// after every kill each store opens and holds the last state the game had
// finished saving, or the one it was saving at that moment; never a torn
// file, never an older state. Each start goes on from what the last kill left.
//
// SHUDU_CRASH_SEED=N repeats a run (the seed is printed); SHUDU_CRASH_KILLS
// and SHUDU_CRASH_MAX_DELAY_MS change how many kills and how late they come
// (by default within the time the first, unkilled start took);
// SHUDU_CRASH_LOG=FILE keeps every start's script and log in FILE.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/BasePlayerData.h"
#include "core/VolumeSave.h"
#include "framework/TextFile.h"
#include "tests/crash/GameProcess.h"
#include "tests/crash/LevelAnswers.h"
#include "tests/crash/PlayScript.h"
#include "tests/crash/SavedState.h"
#include "tests/platform/TempFolder.h"

namespace crash_test {
namespace {

namespace fs = std::filesystem;

long envNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

std::string lastLines(const std::string& log, int count) {
    std::size_t at = log.size();
    for (int n = 0; n <= count && at != std::string::npos && at > 0; ++n)
        at = log.rfind('\n', at - 1);
    return at == std::string::npos ? log : log.substr(at + 1);
}

int leftoverTemporaries(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    return count;
}

// What the stores held after the last check: the state the next start reads.
struct Known {
    std::optional<PlayerState> player;
    std::optional<VolumeState> volume;
    std::size_t prefsKeys = 0;
    bool autoLogin = false;
};

TEST(CrashSafetyTest, EveryStoreHoldsTheLastCompletedSaveAfterEachKill) {
    const auto seed = static_cast<unsigned>(
        envNumber("SHUDU_CRASH_SEED", static_cast<long>(std::random_device{}() & 0x7fffffff)));
    const long kills = envNumber("SHUDU_CRASH_KILLS", 200);
    std::printf("[ crash ] seed %u (SHUDU_CRASH_SEED=%u repeats this run), %ld kills\n", seed, seed,
                kills);
    std::mt19937 random(seed);

    platform_test::TempFolder work;
    const fs::path data = work.path() / "data";
    const std::string scratch = (work.path() / "opened").string();
    const std::string scriptFile = (work.path() / "play.script").string();
    const LevelAnswers answers;
    PlayScript::Options options;
    options.videos = true;
    options.levels = 2;

    Known known;
    // The first start plays its whole script: kills then land anywhere in
    // the time a start takes on this machine and build (sanitizers are slower).
    long maxDelayUs = 60'000'000;
    std::uniform_int_distribution<long> delayUs;
    int endedByThemselves = 0, saves = 0, mostTemporaries = 0, inFlight = 0, midWrite = 0;
    for (long kill = 0; kill < kills; ++kill) {
        const PlayerState player = known.player.value_or(PlayerState{100, {1, 1, 1}});
        const VolumeState volume = known.volume.value_or(VolumeState{});
        // The first start plays its levels (it sets how late the kills come).
        PlayScript::Options thisStart = options;
        thisStart.videos = kill > 0;
        thisStart.resumeOffered = fs::exists(data / "Resume.json");
        std::ofstream(scriptFile)
            << PlayScript(answers, random, thisStart).Write(player, volume, known.autoLogin);

        const std::chrono::microseconds delay(kill == 0 ? maxDelayUs : delayUs(random));
        const auto started = std::chrono::steady_clock::now();
        GameProcess game(
            {"--headless", "--demo-ads", "--data-dir", data.string(), "--script", scriptFile});
        const GameProcess::Outcome outcome = game.KillAfter(delay);
        endedByThemselves += outcome.killed ? 0 : 1;
        if (kill == 0) {
            const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
            maxDelayUs = envNumber("SHUDU_CRASH_MAX_DELAY_MS", 0) * 1000;
            if (maxDelayUs <= 0)
                maxDelayUs = std::clamp<long>(took.count(), 200'000, 1'500'000);
            delayUs = std::uniform_int_distribution<long>(0, maxDelayUs);
            std::printf("[ crash ] a whole start took %.0f ms; kills come within %.0f ms\n",
                        took.count() / 1000.0, maxDelayUs / 1000.0);
        }

        if (const char* keep = std::getenv("SHUDU_CRASH_LOG")) {
            std::ofstream(keep, std::ios::app)
                << "=== start " << kill + 1 << ", killed after " << delay.count() << " us\n"
                << ReadTextFile(scriptFile).value_or("") << "--- log\n"
                << outcome.log;
        }
        const SaveLog saved = SaveLog::Parse(outcome.log);
        saves += saved.saves;
        const std::optional<PlayerState> lastPlayer = saved.player ? saved.player : known.player;
        const std::optional<VolumeState> lastVolume = saved.volume ? saved.volume : known.volume;
        const std::size_t lastKeys = saved.prefsKeys.value_or(known.prefsKeys);

        DiskState disk = DiskState::Read(data.string(), scratch);
        std::vector<std::string> problems = disk.problems;
        for (const std::string& problem :
             {CheckPlayer(lastPlayer, disk.player), CheckVolume(lastVolume, disk.volume)}) {
            if (!problem.empty())
                problems.push_back(problem);
        }
        if (disk.prefsKeys < lastKeys) {
            problems.push_back(fmt::format("the preferences hold {} keys; the last save had {}",
                                           disk.prefsKeys, lastKeys));
        }
        inFlight += disk.player != lastPlayer || disk.volume != lastVolume ? 1 : 0;
        const int temporaries = leftoverTemporaries(data);
        midWrite += temporaries > 0 ? 1 : 0;
        mostTemporaries = std::max(mostTemporaries, temporaries);
        if (!problems.empty()) {
            std::string all;
            for (const std::string& problem : problems)
                all += "\n  " + problem;
            FAIL() << "kill " << kill + 1 << " after " << delay.count() / 1000.0 << " ms (seed "
                   << seed << "):" << all << "\nlast log lines:\n"
                   << lastLines(outcome.log, 12);
        }
        known = {disk.player, disk.volume, disk.prefsKeys, disk.autoLogin};
    }
    const PlayerState reached = known.player.value_or(PlayerState{});
    std::printf(
        "[ crash ] %ld kills: %d saves completed; %d kills in the middle of a write, %d between "
        "a save and its log line; %d starts ended before their kill; reached %s\n",
        kills, saves, midWrite, inFlight, endedByThemselves, Describe(known.player).c_str());
    // The kills must land in play, not only in start-ups.
    EXPECT_GT(saves, kills) << "too few saves for the kills to test anything";
    EXPECT_GT(reached.next[0] + reached.next[1] + reached.next[2], 3) << "no level was won";
    // A kill in the middle of a write leaves its temporary file; the next
    // start clears them, so they never pile up.
    EXPECT_LE(mostTemporaries, 2);
}

}  // namespace
}  // namespace crash_test
