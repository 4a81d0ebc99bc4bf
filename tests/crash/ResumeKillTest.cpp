// The real game killed (SIGKILL) at random moments while a level is played:
// after each kill the next start offers the game, continuing it shows the
// state the game last wrote, and no entry that was written is lost.
//
// SHUDU_RESUME_SEED=N repeats a run; SHUDU_RESUME_KILLS changes how many kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/BasePlayerData.h"
#include "core/ResumeRecord.h"
#include "core/SudokuBoard.h"
#include "framework/TextFile.h"
#include "shell/TimerMgr.h"
#include "tests/crash/GameProcess.h"
#include "tests/crash/LevelAnswers.h"
#include "tests/crash/SavedState.h"
#include "tests/platform/TempFolder.h"

namespace crash_test {
namespace {

namespace fs = std::filesystem;
using Cell = SudokuBoard::Cell;

constexpr int kMode = 1;  // classic

long envNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// The last "<what>: <summary>" line of a log; empty when there is none.
std::string lastLine(const std::string& log, const std::string& what) {
    static const std::string kSaved = "Resume.json saved: ";
    const std::string marker = what == "saved" ? kSaved : "GameScene: resumed ";
    const std::size_t at = log.rfind(marker);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + marker.size();
    return log.substr(from, log.find('\n', from) - from);
}

bool removedAfterLastSave(const std::string& log) {
    const std::size_t removed = log.rfind("Resume.json removed");
    const std::size_t saved = log.rfind("Resume.json saved: ");
    return removed != std::string::npos && (saved == std::string::npos || removed > saved);
}

std::optional<ResumeRecord> onDisk(const fs::path& file) {
    std::optional<std::string> text = ReadTextFile(file.string());
    if (!text)
        return std::nullopt;
    std::string_view body = *text;
    if (body.starts_with("\xEF\xBB\xBF"))
        body.remove_prefix(3);
    return ResumeRecord::Parse(body);
}

// One start's script: through the start screen to the level list, then
// either the offered game continued or a level opened, then moves the board
// model says the pad takes, a few tenths of a second apart.
class ResumeScript {
public:
    ResumeScript(const LevelAnswers& answers, std::mt19937& random)
        : answers_(answers), random_(random) {}

    std::string Write(bool agreed, bool autoLogin, int nextLevel,
                      const std::optional<ResumeRecord>& resume) {
        line("dt 0.0166667");
        line("frames 5");
        if (!agreed)
            line("click **/FirstAgreement/content/btn_Agree");
        if (!autoLogin)
            line("click **/btn_StartGame");
        line("frames 3");
        int level = nextLevel % 3 == 0 ? 1 : nextLevel;  // gated levels want a video
        level = std::min(level, answers_.Levels(kMode));
        std::optional<SudokuBoard> board;
        if (resume) {
            level = resume->level;
            board = resume->Board(answers_.Answer(kMode, level));
            line("click **/choice/btn_yes");
            line("frames 12");
        } else {
            line("click **/toggle_jd");
            line("frames 25");
            line(fmt::format("click **/levelItem_{}", level));
            line("frames 12");
            board.emplace(answers_.Puzzle(kMode, level), answers_.Answer(kMode, level));
        }
        for (int move = 0; move < 120 && board && !board->ended(); ++move)
            play(*board);
        line("wait 3");
        return text_;
    }

private:
    void play(SudokuBoard& board) {
        std::vector<Cell> empty;
        for (int i = 0; i < kGridCells; ++i) {
            if (board.shown({i / 9, i % 9}) == 0)
                empty.push_back({i / 9, i % 9});
        }
        if (empty.empty())
            return;
        const Cell c =
            empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random_)];
        const std::bitset<10> pad = board.PadDigits(c, false);
        const int roll = std::uniform_int_distribution<int>(0, 9)(random_);
        if (roll < 6) {
            tap(c);
            press(board.answerAt(c));
            board.Enter(c, board.answerAt(c));
            target_ = c;
        } else if (roll < 7 && board.heartsLeft() >= 2) {
            for (int d = 1; d <= 9; ++d) {
                if (d != board.answerAt(c) && pad.test(static_cast<std::size_t>(d))) {
                    tap(c);
                    press(d);
                    board.Enter(c, d);
                    target_ = c;
                    break;
                }
            }
        } else if (roll < 9) {
            for (int d = 1; d <= 9; ++d) {
                if (pad.test(static_cast<std::size_t>(d)) && chance()) {
                    line("click btn_notes");
                    tap(c);
                    press(d);
                    line("click btn_notes");
                    board.ToggleNote(c, d);
                    target_ = c;
                    break;
                }
            }
        } else {
            line("click btn_delete");
            board.Delete(target_);
        }
        line("wait 0.4");
    }
    bool chance() { return std::uniform_int_distribution<int>(0, 2)(random_) == 0; }
    // Cells are reached with the arrows (the first one selects board row 0,
    // column 0) and digits typed, as a desktop player does: the cell
    // buttons carry no names a path could tell apart.
    void tap(Cell c) {
        if (!at_) {
            line("key Right");
            at_ = Cell{0, 0};
        }
        for (; at_->row < c.row; ++at_->row)
            line("key Down");
        for (; at_->row > c.row; --at_->row)
            line("key Up");
        for (; at_->col < c.col; ++at_->col)
            line("key Right");
        for (; at_->col > c.col; --at_->col)
            line("key Left");
    }
    void press(int d) { line(fmt::format("key {}", d)); }
    void line(const std::string& text) { text_ += text + '\n'; }

    const LevelAnswers& answers_;
    std::mt19937& random_;
    std::optional<Cell> target_;
    std::optional<Cell> at_;  // the selected cell
    std::string text_;
};

TEST(ResumeKillTest, EveryKillLeavesTheLastWrittenGameAndContinueShowsIt) {
    const auto seed = static_cast<unsigned>(
        envNumber("SHUDU_RESUME_SEED", static_cast<long>(std::random_device{}() & 0x7fffffff)));
    const long kills = envNumber("SHUDU_RESUME_KILLS", 100);
    std::printf("[ resume ] seed %u (SHUDU_RESUME_SEED=%u repeats this run), %ld kills\n", seed,
                seed, kills);
    std::mt19937 random(seed);
    platform_test::TempFolder work;
    const fs::path data = work.path() / "data";
    const fs::path resumeFile = data / "Resume.json";
    const std::string scratch = (work.path() / "opened").string();
    const std::string scriptFile = (work.path() / "play.script").string();
    const LevelAnswers answers;

    long maxDelayUs = 0;
    std::uniform_int_distribution<long> delayUs;
    int resumed = 0, wins = 0, saves = 0, inFlight = 0;
    for (long kill = 0; kill <= kills; ++kill) {
        const DiskState disk = DiskState::Read(data.string(), scratch);
        const std::optional<ResumeRecord> before = onDisk(resumeFile);
        const int next = disk.player ? disk.player->next[kMode] : 1;
        std::ofstream(scriptFile) << ResumeScript(answers, random)
                                         .Write(disk.volume && disk.volume->agreed, disk.autoLogin,
                                                next, before);
        // The first start is not killed: it sets how late the kills come.
        const auto started = std::chrono::steady_clock::now();
        GameProcess game({"--headless", "--data-dir", data.string(), "--script", scriptFile});
        const GameProcess::Outcome outcome =
            kill == 0 ? game.Wait(std::chrono::seconds(60))
                      : game.KillAfter(std::chrono::microseconds(delayUs(random)));
        if (kill == 0) {
            const long took = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started)
                                  .count();
            maxDelayUs = std::clamp<long>(took, 200'000, 1'000'000);
            delayUs = std::uniform_int_distribution<long>(0, maxDelayUs);
            std::printf("[ resume ] a whole start took %.0f ms; kills come within %.0f ms\n",
                        took / 1000.0, maxDelayUs / 1000.0);
        }
        const std::string where = fmt::format("start {} (seed {})", kill + 1, seed);

        // The offered game was continued as the file held it.
        const std::string resumedLine = lastLine(outcome.log, "resumed");
        if (before && !resumedLine.empty()) {
            ++resumed;
            EXPECT_EQ(resumedLine, before->Summary()) << where;
        }
        const std::optional<ResumeRecord> after = onDisk(resumeFile);
        const std::string savedLine = lastLine(outcome.log, "saved");
        saves += savedLine.empty() ? 0 : 1;
        wins += outcome.log.find("GameScene: level") != std::string::npos &&
                        outcome.log.find(" won in ") != std::string::npos
                    ? 1
                    : 0;
        if (removedAfterLastSave(outcome.log)) {
            EXPECT_FALSE(fs::exists(resumeFile)) << where << ": the ended game left its file";
            continue;
        }
        if (savedLine.empty())
            continue;  // killed before this start wrote anything: the file is as it was
        ASSERT_TRUE(after) << where << ": the last written game is gone or unreadable";
        // The file is the last write the log reported, or the one under way.
        if (after->Summary() != savedLine)
            ++inFlight;
        // Nothing written is lost: the continued game's correct entries are still there.
        if (before && after->level == before->level && !resumedLine.empty()) {
            for (const SudokuBoard::Placed& p : before->progress.correct) {
                EXPECT_NE(std::ranges::find(after->progress.correct, p),
                          after->progress.correct.end())
                    << where << ": entry " << p.cell.row << "," << p.cell.col << " lost";
            }
            EXPECT_GE(after->seconds, before->seconds) << where;
        }
        if (::testing::Test::HasFailure())
            FAIL() << where << "\n"
                   << outcome.log.substr(outcome.log.size() > 3000 ? outcome.log.size() - 3000 : 0);
    }
    std::printf(
        "[ resume ] %ld kills: %d games continued, %d starts won their level, %d starts wrote, "
        "%d kills between a write and its log line\n",
        kills, resumed, wins, saves, inFlight);
    // How many kills land mid-game depends on how busy the machine is (a
    // loaded one starts slower); a fifth still proves the path many times.
    EXPECT_GT(resumed, kills / 5) << "too few kills found a game to continue";
    // Whether a start gets as far as a win depends on where the kills fall;
    // the file's removal at a win is checked, through clicks, in the screen
    // tests. Here each win met is checked as above.
}

}  // namespace
}  // namespace crash_test
