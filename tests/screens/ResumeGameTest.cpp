// A game in progress survives the app: played through real clicks, left the
// way a kill leaves it (the file as last written), offered by the level list
// at the next start and continued, given up, or ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "core/ResumeRecord.h"
#include "screens/GameScene.h"
#include "screens/SelectLevel.h"
#include "shell/TimerMgr.h"
#include "tests/screens/GameSceneTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ResumeGameTest : public board_test::BoardTest {
protected:
    void SetUp() override {
        std::error_code ignored;
        fs::remove(resumePath(), ignored);
    }
    static fs::path resumePath() { return ConfigTable::instance().resumePath; }

    // A correct entry, a wrong one, two notes, and a few seconds on the clock.
    void play() {
        const std::vector<std::pair<int, int>> empty = emptyCells();
        ASSERT_GE(empty.size(), 3u);
        right_ = empty[0];
        wrong_ = empty[1];
        noted_ = empty[2];
        runtime.RunFor(3.2f);
        enter(right_.first, right_.second, answer(right_.first, right_.second));
        wrongDigit_ = wrongDigit(wrong_.first, wrong_.second);
        ASSERT_NE(wrongDigit_, 0);
        press(wrongDigit_);
        runtime.RunFor(2.1f);
        ASSERT_TRUE(driver.Click("btn_notes"));
        tap(noted_.first, noted_.second);
        noteDigits_.clear();
        for (int d = 1; d <= 9 && noteDigits_.size() < 2; ++d) {
            if (padAvailable(d)) {
                press(d);
                noteDigits_.push_back(d);
            }
        }
        ASSERT_EQ(noteDigits_.size(), 2u);
        ASSERT_TRUE(driver.Click("btn_notes"));
        runtime.RunFor(1.5f);
    }

    // What the board showed when the file was last written.
    struct Shown {
        std::vector<std::string> cells;
        int seconds = 0;
        int hearts = 0;
        int score = 0;
    };
    Shown seen() {
        Shown s;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x)
                s.cells.push_back(shown(y, x));
        }
        s.seconds = screen().nowTime;
        s.hearts = 3 - greyHearts();
        s.score = score();
        return s;
    }

    // A kill leaves the file as it was last written; here the level list is
    // loaded the way a new start reaches it, over that file.
    void startAgainAfterAKill() {
        const std::string lastWritten = readBytes(resumePath());
        ASSERT_FALSE(lastWritten.empty()) << "the game wrote nothing";
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        runtime.StepFrames(2);
        EXPECT_FALSE(fs::exists(resumePath())) << "leaving the board ends the game";
        std::ofstream(resumePath(), std::ios::binary) << lastWritten;
        ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
        runtime.StepFrames(2);
    }

    std::pair<int, int> right_, wrong_, noted_;
    int wrongDigit_ = 0;
    std::vector<int> noteDigits_;
};

TEST_F(ResumeGameTest, ContinueShowsTheBoardAsItStoodWithoutChargingAgain) {
    open(1, 1);
    play();
    // The pause writes the clock as it stands.
    ASSERT_TRUE(driver.Click("timebg/btn_pause"));
    const Shown before = seen();
    ASSERT_EQ(before.hearts, 2);
    startAgainAfterAKill();

    EXPECT_EQ(textAt("**/TipsBg/content/lab"), "上次的 经典 第1关 还没完成，要继续吗？");
    EXPECT_EQ(textAt("**/choice/btn_yes/label"), "继续");
    EXPECT_EQ(textAt("**/choice/btn_no/label"), "放弃");
    ASSERT_TRUE(driver.Click("**/choice/btn_yes"));
    runtime.StepFrames(12);
    ASSERT_EQ(activeScene(), "GameScene");
    ASSERT_TRUE(GameScene::Instance);

    const Shown after = seen();
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(after.seconds, before.seconds);
    EXPECT_EQ(textAt("timebg/labShowTime"), CustomTimer::TimerMgr::intForTime(before.seconds));
    EXPECT_EQ(after.hearts, 2);
    EXPECT_EQ(after.score, before.score) << "no entry is judged or charged again";
    EXPECT_TRUE(
        GameScene::SameColor(label(wrong_.first, wrong_.second).color(), GameScene::kWrongColor));
    EXPECT_TRUE(
        GameScene::SameColor(label(right_.first, right_.second).color(), GameScene::kRightColor));
    for (int d = 1; d <= 9; ++d) {
        const bool noted = d == noteDigits_[0] || d == noteDigits_[1];
        EXPECT_EQ(screen().notes().Has(noted_.first, noted_.second, d), noted) << d;
    }
    // The clock goes on from where it stood.
    runtime.RunFor(2.05f);
    EXPECT_EQ(screen().nowTime, before.seconds + 2);
    // Delete still takes the wrong entry first.
    ASSERT_TRUE(driver.Click("btn_delete"));
    EXPECT_EQ(shown(wrong_.first, wrong_.second), "");
}

TEST_F(ResumeGameTest, GiveUpRemovesTheGameAndLeavesProgressAsItIs) {
    open(1, 1);
    play();
    const int scoreBefore = score();
    startAgainAfterAKill();
    ASSERT_TRUE(driver.Click("**/choice/btn_no"));
    EXPECT_FALSE(fs::exists(resumePath()));
    EXPECT_EQ(activeScene(), "SelectLevel");
    runtime.Step();
    EXPECT_FALSE(SelectLevel::Instance->_addObj) << "the tip closed";
    GameData::instance().GetGameData();
    EXPECT_EQ(score(), scoreBefore);
    EXPECT_EQ(GameData::instance()._baseData->nowLevel, 1);
    // Nothing is offered at the next visit.
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    runtime.StepFrames(2);
    EXPECT_FALSE(SelectLevel::Instance->_addObj);
}

TEST_F(ResumeGameTest, AWonGameAndAGameLeftByBackLeaveNoFile) {
    open(1, 1);
    play();
    ASSERT_TRUE(fs::exists(resumePath()));
    ASSERT_TRUE(driver.Click("leveltextbg/btn_back"));
    runtime.StepFrames(2);
    EXPECT_FALSE(fs::exists(resumePath())) << "back ends the game";

    open(1, 1);
    for (const auto& [y, x] : emptyCells()) {
        if (shown(y, x).empty())
            enter(y, x, answer(y, x));
    }
    ASSERT_TRUE(fs::exists(resumePath())) << "a full board is kept until the win is recorded";
    runtime.RunFor(2.5f);
    EXPECT_FALSE(fs::exists(resumePath()));
    EXPECT_EQ(GameData::instance()._level, 2);
}

TEST_F(ResumeGameTest, AFreshGameReplacesOneLeftUnfinished) {
    open(1, 1);
    play();
    const std::string lastWritten = readBytes(resumePath());
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    std::ofstream(resumePath(), std::ios::binary) << lastWritten;
    // Level 1 opened from the list rather than continued: a new game.
    open(1, 1);
    EXPECT_FALSE(fs::exists(resumePath()));
    EXPECT_EQ(
        emptyCells().size(), 81u - [&] {
            int givens = 0;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x)
                    givens += given(y, x) != 0 ? 1 : 0;
            return static_cast<std::size_t>(givens);
        }());
}

}  // namespace
