// The board screen played through the headless driver with real clicks.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/headless/HeadlessDriver.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RetainedFrame.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "shell/Timer.h"
#include "shell/TimerMgr.h"
#include "tests/screens/GameSceneTestSupport.h"

namespace {

using board_test::BoardTest;
using engine::GameObject;

// Gives -1 for a missing object, which no real child count equals.
int childCount(const char* path) {
    const GameObject* bg = engine::HeadlessDriver::Find(path);
    return bg != nullptr ? bg->childCount() : -1;
}

TEST_F(BoardTest, OpensBehindTheMaskAndShowsTheLevelUpsideDownInScreenRows) {
    std::error_code ignored;
    std::filesystem::remove(ConfigTable::instance().jsonPath, ignored);
    GameData::instance().GetGameData();
    GameData::instance()._level = 12;
    // Opened by hand instead of through open(), so that the state can be read before the first
    // frame.
    ASSERT_TRUE(runtime.LoadScene("GameScene"));
    GameMgr::instance().Init();
    EXPECT_TRUE(object("mask").activeSelf()) << "the mask covers the board while it is wired";
    EXPECT_EQ(textAt("btnSudo/btn_08/num"), "") << "nothing drawn before the wiring ends";
    runtime.StepFrames(10);
    EXPECT_FALSE(object("mask").activeSelf());
    EXPECT_EQ(textAt("leveltextbg/labLevel"), "经典：第12关");
    EXPECT_EQ(textAt("timebg/labShowTime"), "00:00");
    EXPECT_EQ(screen().hearts().size(), 3u);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(cell(y, x).gameObject().name(), std::to_string(x));
            const int v = given(y, x);
            EXPECT_EQ(shown(y, x), v == 0 ? "" : std::to_string(v)) << y << "," << x;
        }
    }
    // Board row 0 of the puzzle is the top screen row 8.
    const std::optional<Grid> puzzle = GameData::instance().GetNowLevelData(11);
    // The level counts from 1 and GetNowLevelData from 0, so level 12 is asked for as 11.
    ASSERT_TRUE(puzzle);
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(given(8, x), (*puzzle)[0][at(x)]);
}

TEST_F(BoardTest, LevelTitlesOfTheThreeModes) {
    EXPECT_EQ(GameScene::LevelTitle(1, 12), "经典：第12关");
    EXPECT_EQ(GameScene::LevelTitle(0, 3), "简单：第3关");
    EXPECT_EQ(GameScene::LevelTitle(2, 1), "困难：第1关");
}

TEST_F(BoardTest, AGameWonByEnteringEveryAnswerIsRecordedWithItsTime) {
    open();
    // Past a full minute, so the recorded time has minutes as well as seconds.
    runtime.RunFor(65);
    for (auto [y, x] : emptyCells())
        enter(y, x, answer(y, x));
    EXPECT_TRUE(GameData::instance().checkNextLevel());
    // Read at once, since the clock goes on during the two seconds before the popup. That is why
    // the popup may show one or two seconds more and the saved time only has to be no less.
    const int played = screen().nowTime;
    runtime.RunFor(1.9f);
    EXPECT_EQ(engine::HeadlessDriver::Find("**/nandu/lab"), nullptr) << "the win waits 2 s";
    runtime.RunFor(0.2f);

    EXPECT_EQ(textAt("**/nandu/lab"), "经典");
    EXPECT_EQ(textAt("**/guanqia/lab"), "1");
    const std::string time = textAt("**/shijian/lab");
    EXPECT_TRUE(time == CustomTimer::TimerMgr::intForTime(played + 1) ||
                time == CustomTimer::TimerMgr::intForTime(played + 2))
        << time;
    EXPECT_EQ(GameData::instance()._level, 2);
    EXPECT_EQ(GameData::instance().costTime, 0);
    // Loaded from the file, so this checks what was written and not only the state in memory.
    const BasePlayerData saved = ConfigTable::instance().LoadPlayerData();
    EXPECT_EQ(saved.nowLevel, 2);
    ASSERT_TRUE(saved.levelData && !saved.levelData->empty());
    EXPECT_EQ(saved.levelData->front().levelID, 1);
    EXPECT_GE(saved.levelData->front().time, played);
    runtime.RunFor(3);
    EXPECT_EQ(textAt("timebg/labShowTime"), time) << "the clock stands still after the win";
}

TEST_F(BoardTest, ThreeWrongEntriesLoseHeartsFromTheRightThenOfferARevivalThenTheLoss) {
    open();
    runtime.RunFor(5);
    const auto empty = emptyCells();
    const int before = score();
    for (int i = 0; i < 3; ++i) {
        auto [y, x] = empty[at(i)];
        // wrongDigit also leaves the cell selected: press names only a digit and goes to the
        // current selection. A result of 0 is no digit and stops the test.
        const int wrong = wrongDigit(y, x);
        ASSERT_NE(wrong, 0);
        press(wrong);
        EXPECT_EQ(shown(y, x), std::to_string(wrong));
        EXPECT_TRUE(GameScene::SameColor(label(y, x).color(), GameScene::kWrongColor));
        // A wrong digit is only shown; the board keeps 0 there, so the cell is still empty in the
        // model. 8 - y turns the screen row into the board row.
        EXPECT_EQ((*GameData::instance().nowSudoku)[at(8 - y)][at(x)], 0);
        EXPECT_EQ(greyHearts(), i + 1);
        // The first loss greys heart 2, the second heart 1, the third heart 0.
        EXPECT_TRUE(screen().hearts()[at(2 - i)]->GetComponent<engine::Image>()->grey())
            << "hearts are lost from the right";
    }
    EXPECT_EQ(score(), before - 30);
    EXPECT_EQ(screen()._ErrorBtnList.size(), 3u);
    // The clock stands from the third loss on, not only once the offer is open: 0.9 + 0.2 + 3
    // seconds pass and the value stays.
    const int played = screen().nowTime;
    runtime.RunFor(0.9f);
    EXPECT_EQ(engine::HeadlessDriver::Find("**/btn_close"), nullptr) << "the offer waits 1 s";
    runtime.RunFor(0.2f);
    EXPECT_EQ(textAt("**/tittle"), "挑战提示");
    EXPECT_EQ(textAt("**/lab"), "挑战失败，观看广告可复活继续挑战");
    runtime.RunFor(3);
    EXPECT_EQ(screen().nowTime, played) << "the clock is paused behind the offer";

    // Declining keeps the played time in costTime and shows it in the popup, while the clock's
    // label already goes back to zero.
    driver.Click("**/btn_close");
    EXPECT_EQ(GameData::instance().costTime, played);
    EXPECT_EQ(textAt("timebg/labShowTime"), "00:00");
    EXPECT_EQ(textAt("**/shijian/lab"), CustomTimer::TimerMgr::intForTime(played));
    EXPECT_EQ(textAt("**/guanqia/lab"), "1");
}

TEST_F(BoardTest, RevivalGivesThreeNewHeartsAndTheClockRunsOn) {
    open();
    runtime.RunFor(4);
    for (int i = 0; i < 3; ++i) {
        // Each wrong digit is deleted again, so the list is read anew in every round. The hearts
        // stay lost all the same, and the third loss brings the offer.
        auto [y, x] = emptyCells()[at(0)];
        press(wrongDigit(y, x));
        driver.Click(screen()._btnDelete->gameObject());
    }
    runtime.RunFor(1.1f);
    ASSERT_TRUE(screen()._addObj) << "the offer is open";
    const int played = screen().nowTime;
    // Type 1 is the revival and type 0 the hint. Calling the callback directly stands in for a
    // video watched to the end.
    GameData::instance().adType = 1;
    screen().onADCallBack();
    runtime.Step();
    EXPECT_FALSE(screen()._addObj);
    EXPECT_EQ(screen().nowGreyCount, 0);
    EXPECT_EQ(screen().hearts().size(), 3u);
    EXPECT_EQ(greyHearts(), 0);
    runtime.RunFor(2.05f);
    EXPECT_EQ(screen().nowTime, played + 2);
}

TEST_F(BoardTest, PadAvailabilityInSimpleAndClassicMode) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        open(mode);
        const auto [y, x] = emptyCells()[at(0)];
        tap(y, x);
        std::set<int> present;
        for (int i = 0; i < 9; ++i) {
            // Row, column and box in one pass. The box's corner is y / 3 * 3, x / 3 * 3: for the
            // cell 4, 7 it is 3, 6, and i = 5 gives the cell 4, 8.
            for (int v : {given(y, i), given(i, x), given(y / 3 * 3 + i / 3, x / 3 * 3 + i % 3)})
                if (v != 0)
                    present.insert(v);
        }
        // Simple mode switches off the digits already in the row, column or box; classic mode does
        // so only when GetResidueNull gives 2 or less.
        const bool crowded = screen().GetResidueNull(y, x) <= 2;
        EXPECT_EQ(unavailablePad(), mode == 0 || crowded ? present : std::set<int>{});
        for (int d : present)
            EXPECT_TRUE(
                screen()._btnShuzi[at(d - 1)]->gameObject().GetComponent<engine::Image>()->grey() ==
                (mode == 0 || crowded));

        // A given digit cannot be overwritten: the whole pad is off.
        for (int gy = 0; gy < 9; ++gy) {
            if (given(gy, 0) != 0) {
                tap(gy, 0);
                EXPECT_EQ(unavailablePad().size(), 9u);
                break;
            }
        }
        // A red entry can: the pad comes back.
        const auto [ry, rx] = emptyCells()[at(1)];
        const int wrong = wrongDigit(ry, rx);
        press(wrong);
        // Away and back, so that the pad is worked out by selecting the red cell and not left over
        // from the entry.
        tap(y, x);
        tap(ry, rx);
        EXPECT_LT(unavailablePad().size(), 9u);
        if (mode == 0) {
            EXPECT_FALSE(padAvailable(wrong)) << "a red digit counts as shown";
        }
    }
}

// The pad stays on the cell after an entry: a press right after a correct
// digit (entered or hinted) must not turn it red, charge or cost a heart.
TEST_F(BoardTest, ACorrectDigitIsNotOverwrittenByTheNextPadPress) {
    for (const bool hinted : {false, true}) {
        SCOPED_TRACE(hinted ? "hinted" : "entered");
        open();
        const auto [y, x] = emptyCells()[at(0)];
        const int right = answer(y, x);
        tap(y, x);
        if (hinted) {
            GameData::instance().adType = 0;
            screen().onADCallBack();
        } else {
            press(right);
        }
        EXPECT_EQ(unavailablePad().size(), 9u) << "as selecting the cell again would";
        // Read after the hint, which has a charge of its own, so that it measures only the extra
        // press.
        const int before = score();
        // The next digit, with 9 going round to 1: always on the pad and never the right one.
        press(right % 9 + 1);
        EXPECT_EQ(shown(y, x), std::to_string(right));
        EXPECT_TRUE(GameScene::SameColor(label(y, x).color(), GameScene::kRightColor));
        EXPECT_EQ(score(), before) << "no charge";
        EXPECT_EQ(greyHearts(), 0);
        EXPECT_TRUE(screen()._ErrorBtnList.empty());
        EXPECT_EQ((*GameData::instance().nowSudoku)[at(8 - y)][at(x)], right);
        // Another cell brings the pad back.
        tap(emptyCells()[at(0)].first, emptyCells()[at(0)].second);
        EXPECT_LT(unavailablePad().size(), 9u);
    }
}

// The board drawn as the window draws it: a frame is drawn only when its
// picture changed, and then only where it changed.
TEST_F(BoardTest, OnlyFramesThatChangeTheBoardAreDrawn) {
    open();
    engine::OffscreenTarget target(360, 820);
    engine::RetainedFrame retained(target.renderer());
    engine::UiRenderer ui;
    // Steps, records and updates in that order, so that each picture has its step's changes.
    // Returns how many of the frames had to be drawn.
    const auto drawn = [&](int frames) {
        int count = 0;
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
            ui.Record(target.renderer());
            count += retained.Update(false) ? 1 : 0;
        }
        return count;
    };
    const long long whole = 360LL * 820;
    ASSERT_EQ(drawn(1), 1);
    // With the clock running, its label would change once a second and spoil the count of 0.
    screen()._time->Pause();
    EXPECT_EQ(drawn(120), 0) << "two seconds with nothing going on";

    screen()._time->Start();
    const int ticks = drawn(150);  // two and a half seconds
    // Two or three, as it depends on how far into a second the clock was when it started again.
    EXPECT_GE(ticks, 2);
    EXPECT_LE(ticks, 3) << "the clock's label once a second, nothing between";
    EXPECT_LT(retained.damage().area(), whole / 50) << "only the label";
    screen()._time->Pause();

    tap(4, 4);
    EXPECT_GE(drawn(1), 1) << "the selection and its marks";
    drawn(30);
    EXPECT_EQ(drawn(30), 0);

    const auto [y, x] = emptyCells()[at(0)];
    tap(y, x);
    drawn(30);
    GameData::instance().adType = 0;
    screen().onADCallBack();
    // Paused again after the callback, so that the draws counted are the digit's and not the
    // clock's.
    screen()._time->Pause();
    // The half second is 30 frames; asking for 25 leaves room for a few in which nothing visible
    // changes.
    EXPECT_GE(drawn(30), 25) << "the hint's digit shrinks over half a second, a draw a frame";
    EXPECT_LT(retained.damage().area(), whole / 4);
    drawn(60);  // its notice closes after a second
    EXPECT_EQ(drawn(60), 0);
}

TEST_F(BoardTest, SelectionMarksItsBoxColumnAndRowAndTheSameDigitsIncludingRedOnes) {
    open();
    tap(4, 4);
    // These are 8 in the row, 8 in the column and the 4 of the box that lie in neither.
    EXPECT_EQ(screen()._RelevanceGridObj.size(), 20u);
    EXPECT_TRUE(screen()._chickBgObj);
    // Marks are matched to cells by position. A set drops doubles, so 20 entries mean 20 different
    // cells and not one marked twice.
    std::set<std::pair<int, int>> marked;
    for (const auto& mark : screen()._RelevanceGridObj) {
        const engine::Vector2 at = mark->GetComponent<engine::RectTransform>()->position();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const engine::Vector2 c =
                    cell(y, x).gameObject().GetComponent<engine::RectTransform>()->position();
                if (std::abs(c.x - at.x) < 1 && std::abs(c.y - at.y) < 1)
                    marked.insert({y, x});
            }
        }
    }
    EXPECT_EQ(marked.size(), 20u) << "one grey mark for every related cell";
    EXPECT_FALSE(marked.contains({4, 4}));
    // One from each group: 0, 4 shares the column, 4, 8 the row, and 3, 3 only the box.
    EXPECT_TRUE(marked.contains({0, 4}) && marked.contains({4, 8}) && marked.contains({3, 3}));

    // A red digit matches like any other: enter a wrong 7-or-so, then tap a cell showing it.
    const auto [y, x] = emptyCells()[at(0)];
    const int wrong = wrongDigit(y, x);
    press(wrong);
    int others = 0;
    std::pair<int, int> holder{-1, -1};
    for (int yy = 0; yy < 9; ++yy) {
        for (int xx = 0; xx < 9; ++xx) {
            // The red cell is not counted here. Later the tapped cell has no mark but the red one
            // has, so the numbers agree: with three other cells showing the digit, `others` is 3
            // and so are the marks.
            if (shown(yy, xx) == std::to_string(wrong) && !(yy == y && xx == x)) {
                ++others;
                holder = {yy, xx};
            }
        }
    }
    ASSERT_GE(others, 1);
    tap(holder.first, holder.second);
    EXPECT_EQ(screen()._RelevanceNumObj.size(), static_cast<std::size_t>(others))
        << "every other cell showing the digit, the red one included";
    // A step first, so that removed marks are gone from the tree before its children are counted.
    runtime.Step();
    EXPECT_EQ(childCount("GameBg"), 2 + 1 + 20 + others) << "a second tap removed the first marks";

    tap(emptyCells()[at(1)].first, emptyCells()[at(1)].second);
    EXPECT_TRUE(screen()._RelevanceNumObj.empty()) << "an empty cell has no same-digit marks";
}

TEST_F(BoardTest, DeleteClearsTheOldestWrongEntryFirst) {
    open();
    const auto empty = emptyCells();
    const auto [y1, x1] = empty[at(0)];
    const auto [y2, x2] = empty[at(1)];
    press(1);
    EXPECT_EQ(greyHearts(), 0) << "no cell selected: the pad does nothing";
    press(wrongDigit(y1, x1));
    press(wrongDigit(y2, x2));
    ASSERT_EQ(screen()._ErrorBtnList.size(), 2u);
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(y1, x1), "");
    EXPECT_NE(shown(y2, x2), "");
    runtime.RunFor(0.5f);  // two quick taps would be a double click
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(y2, x2), "");
    EXPECT_TRUE(screen()._ErrorBtnList.empty());
    runtime.RunFor(0.5f);
    // With no wrong entry left the button does nothing, and clearing entries has not given a heart
    // back.
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(greyHearts(), 2);
}

TEST_F(BoardTest, DeleteSkipsACellCorrectedSinceItsWrongEntry) {
    open();
    const auto empty = emptyCells();
    const auto [y1, x1] = empty[at(0)];
    const auto [y2, x2] = empty[at(1)];
    press(wrongDigit(y1, x1));
    // The cell stays selected and open after a wrong digit, so the right one goes over it. Its
    // wrong entry was the first, so delete would pick this cell if it went by order alone.
    press(answer(y1, x1));  // corrected: green, and on the board
    press(wrongDigit(y2, x2));
    ASSERT_EQ(shown(y1, x1), std::to_string(answer(y1, x1)));

    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(y1, x1), std::to_string(answer(y1, x1))) << "what is shown is the board";
    EXPECT_EQ(shown(y2, x2), "") << "the oldest entry still wrong goes";
    runtime.RunFor(0.5f);
    // Nothing wrong is left, so this press must not fall back on the corrected cell.
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(y1, x1), std::to_string(answer(y1, x1)));
    EXPECT_EQ((*GameData::instance().nowSudoku)[at(8 - y1)][at(x1)], answer(y1, x1));
}

// A cell of the board once held a wrong digit: nothing pressed in the two
// seconds before the win popup may start a second end or record more.
TEST_F(BoardTest, AFullBoardEndsTheGameOnceWhateverIsPressedBeforeThePopup) {
    open();
    const auto empty = emptyCells();
    const auto [ly, lx] = empty.front();
    // Once wrong, then right: this is the cell that a late delete or entry could upset.
    press(wrongDigit(ly, lx));
    press(answer(ly, lx));
    for (std::size_t i = 1; i < empty.size(); ++i)
        enter(empty[i].first, empty[i].second, answer(empty[i].first, empty[i].second));
    ASSERT_TRUE(GameData::instance().checkNextLevel());

    runtime.RunFor(0.5f);
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(ly, lx), std::to_string(answer(ly, lx)));
    enter(ly, lx, answer(ly, lx));
    // Long enough for a second end started by the presses above, due 2 s after them, to show up as
    // well.
    runtime.RunFor(4);

    int popups = 0;
    // Finding one popup would not rule out a second, so the children are counted; one already
    // destroyed may still be listed and is left out.
    for (int i = 0; i < screen().gameObject().childCount(); ++i) {
        const engine::GameObject* child = screen().gameObject().GetChild(i);
        popups += child->name() == "endPre" && !child->destroyed() ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(textAt("**/guanqia/lab"), "1");
    EXPECT_EQ(GameData::instance()._level, 2);
    const BasePlayerData saved = ConfigTable::instance().LoadPlayerData();
    EXPECT_EQ(saved.nowLevel, 2);
    ASSERT_TRUE(saved.levelData);
    EXPECT_EQ(saved.levelData->size(), 1u) << "one level recorded";
}

TEST_F(BoardTest, HintRewardGoesIntoTheSelectedEmptyCellAndShrinksBackInHalfASecond) {
    open();
    // Not the first empty cell, where a hint goes when the selection is filled, so the two cases
    // can be told apart.
    const auto [y, x] = emptyCells()[at(3)];
    tap(y, x);
    const int before = score();
    GameData::instance().adType = 0;
    screen().onADCallBack();
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_TRUE(GameScene::SameColor(label(y, x).color(), GameScene::kRightColor));
    EXPECT_GT(label(y, x).rectTransform()->localScale.x, 1.9f) << "shown at double size";
    EXPECT_EQ(score(), before - 10);
    EXPECT_EQ(textAt("scoreBg/score"), std::to_string(before - 10));
    EXPECT_TRUE(screen()._addObj) << "the hint notice";
    // Just past the half second of shrinking; the 0.5 s below then reach 1.1 s, past the notice's
    // one second.
    runtime.RunFor(0.6f);
    EXPECT_FLOAT_EQ(label(y, x).rectTransform()->localScale.x, 1);
    runtime.RunFor(0.5f);
    EXPECT_FALSE(screen()._addObj) << "the notice closes after 1 s";
    EXPECT_EQ((*GameData::instance().nowSudoku)[at(8 - y)][at(x)], answer(y, x));
}

TEST_F(BoardTest, HintRewardWithAFilledSelectionGoesIntoTheFirstEmptyCellAndTheNextPressTargetsIt) {
    open();
    for (int gy = 0; gy < 9; ++gy) {
        // A given cell in the last column serves as the filled selection, which the hint must pass
        // over.
        if (given(gy, 8) != 0) {
            tap(gy, 8);
            break;
        }
    }
    const auto [y, x] = emptyCells()[at(0)];
    GameData::instance().adType = 0;
    screen().onADCallBack();
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ(screen()._recRow, y);
    EXPECT_EQ(screen()._clickGrid, x);
}

// The labels only show the board: a label drawn over behind the screen's
// back changes neither what the pad offers nor where a hint goes.
TEST_F(BoardTest, TheBoardIsJudgedFromItsModelNotFromWhatALabelShows) {
    open();
    // Taken before the labels are changed, so the later checks go by the real board. Both labels
    // are then made to mislead: a given looks empty and an empty cell looks filled.
    const auto empty = emptyCells();
    std::pair<int, int> givenCell{-1, -1};
    for (int y = 8; y >= 0 && givenCell.first < 0; --y) {
        for (int x = 0; x < 9; ++x) {
            if (given(y, x) != 0) {
                givenCell = {y, x};
                break;
            }
        }
    }
    ASSERT_GE(givenCell.first, 0);
    label(givenCell.first, givenCell.second).setText("");
    const auto [ey, ex] = empty.front();
    label(ey, ex).setText("5");

    tap(givenCell.first, givenCell.second);
    EXPECT_EQ(unavailablePad().size(), 9u) << "a given cell takes no digit";
    const int before = score();
    GameData::instance().adType = 0;
    screen().onADCallBack();
    EXPECT_EQ(shown(givenCell.first, givenCell.second), "") << "no hint into a given";
    EXPECT_EQ(shown(ey, ex), std::to_string(answer(ey, ex)))
        << "the first cell the board has empty";
    EXPECT_EQ(score(), before - 10);
}

TEST_F(BoardTest, PauseStopsTheClockUntilContinue) {
    open();
    runtime.RunFor(3.05f);
    EXPECT_EQ(textAt("timebg/labShowTime"), "00:03");
    driver.Click("timebg/btn_pause");
    runtime.RunFor(5);
    EXPECT_EQ(screen().nowTime, 3);
    driver.Click("**/btn_contunue");
    EXPECT_FALSE(screen()._addObj);
    // The five seconds behind the popup count for nothing: 3 before it and 2 after it make 5.
    runtime.RunFor(2.05f);
    EXPECT_EQ(screen().nowTime, 5);
}

TEST_F(BoardTest, ADeclinedHintResumesTheClock) {
    open();
    runtime.RunFor(2.05f);
    driver.Click("btn_Tips");
    ASSERT_TRUE(screen()._specialObj);
    runtime.RunFor(3);
    EXPECT_EQ(screen().nowTime, 2) << "the offer stops the clock";
    screen().cancleCloseSpecialTips();
    runtime.RunFor(1.05f);
    EXPECT_EQ(screen().nowTime, 3);
}

TEST_F(BoardTest, BackResetsTheClockAndOpensTheLevelList) {
    open();
    runtime.RunFor(4);
    driver.Click("leveltextbg/btn_back");
    EXPECT_EQ(activeScene(), "SelectLevel");
    EXPECT_EQ(GameData::instance().costTime, 0) << "nothing is recorded";
}

TEST_F(BoardTest, KeyboardPlaysThroughTheSameButtons) {
    open();
    // With nothing selected the first arrow picks the cell 8, 0 in the top row. Down then lowers
    // the row to 7, since row 8 is on top, and right goes to column 1.
    driver.Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(screen()._clickRow, 8);
    EXPECT_EQ(screen()._clickGrid, 0);
    driver.Key(engine::KeyCode::DownArrow);
    driver.Key(engine::KeyCode::RightArrow);
    EXPECT_EQ(screen()._clickRow, 7);
    EXPECT_EQ(screen()._clickGrid, 1);
    const auto [y, x] = emptyCells()[at(0)];
    tap(y, x);
    // Drops the clicks so far, so that the count below is that of the key alone.
    sounds.clear();
    // The digit keys have consecutive codes: an answer of 7 is Alpha0 + 7.
    driver.Key(
        static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + answer(y, x)));
    EXPECT_EQ(shown(y, x), std::to_string(answer(y, x)));
    EXPECT_EQ(sounds.size(), 1u) << "a key press clicks like a tap";

    driver.Click("timebg/btn_pause");
    driver.Key(engine::KeyCode::LeftArrow);
    EXPECT_EQ(screen()._clickGrid, x) << "keys do not reach the board under a popup";
    driver.Click("**/btn_contunue");
}

TEST_F(BoardTest, HintButtonShowsItsCoolingFace) {
    open();
    // 3725 s are 1 h, 2 min and 5 s. Only the part up to the minutes is compared, since the
    // seconds may already have moved on.
    StrategyManager::Instance().SetCool(3725, AdCoolType::Limit);
    runtime.Step();
    EXPECT_FALSE(object("btn_Tips/normal").activeSelf());
    EXPECT_TRUE(object("btn_Tips/cool").activeSelf());
    EXPECT_EQ(textAt("btn_Tips/cool/coolTxt").substr(0, 6), "01:02:");
}

}  // namespace
