// Pencil marks on the board screen, written and wiped through the headless
// driver with real taps on the notes toggle, the cells and the pad.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "tests/screens/GameSceneTestSupport.h"

namespace {

using engine::GameObject;
using Cell = std::pair<int, int>;

// Drives the board screen's pencil marks through real taps and checks what is drawn against what
// the screen stores. A press goes to the selected cell and means a note or an entry depending on
// the mode, so the tests set the mode, tap a cell, press digits and then read the cell's notes
// layer back. The helpers also pick cells by their position relative to another one, so that a
// test can tell which notes an entry should wipe and which it should leave. The selection and the
// mode carry over from one step to the next.
class NotesTest : public board_test::BoardTest {
protected:
    // An ASSERT in a void helper returns from the helper alone: a failed click marks the test
    // failed, but the caller runs on.
    void toggleNotes() { ASSERT_TRUE(driver.Click("btn_notes")); }
    // Both pictures are asked, so a toggle that shows the two together, or neither, does not count
    // as on.
    bool notesModeShown() {
        return object("btn_notes/on").activeSelf() && !object("btn_notes/off").activeSelf();
    }

    // Notes mode must be on: taps the cell and presses each digit once.
    void note(Cell c, std::initializer_list<int> digits) {
        // The tap selects the cell for the presses below and leaves it selected afterwards. Each
        // press toggles, so a digit listed twice would be wiped again.
        tap(c.first, c.second);
        for (int d : digits) {
            // A greyed digit writes nothing, so it is caught here with its cell named rather than
            // as a puzzling difference later.
            ASSERT_TRUE(padAvailable(d)) << "pad " << d << " at " << c.first << "," << c.second;
            press(d);
        }
    }

    GameObject* layer(Cell c) { return cell(c.first, c.second).gameObject().FindChild("notes"); }
    // The notes the player sees in the cell; checked against what the
    // screen keeps, so either going wrong shows.
    std::set<int> notesAt(Cell c) {
        // Built from the drawn objects n1 to n9, not from the screen's own record, which serves
        // only as the cross-check.
        std::set<int> seen;
        GameObject* notes = layer(c);
        for (int d = 1; d <= 9; ++d) {
            GameObject* n = notes->FindChild("n" + std::to_string(d));
            // Asked through the hierarchy: a digit left active under a switched-off layer is not
            // visible and must not count.
            if (n->activeInHierarchy())
                seen.insert(d);
            // Compared for absent digits too, so a stored note that is not drawn fails just as a
            // drawn one that is not stored.
            EXPECT_EQ(n->activeInHierarchy(), screen().notes().Has(c.first, c.second, d))
                << c.first << "," << c.second << " note " << d;
        }
        return seen;
    }
    // The lit disc sits behind note `digit` of the cell.
    bool litAt(Cell c, int digit) {
        // The cell has a single disc, so at most one of its notes can be lit; which one is told by
        // position.
        GameObject* disc = layer(c)->FindChild("lit");
        GameObject* n = layer(c)->FindChild("n" + std::to_string(digit));
        // The position proves nothing while the disc or the note is hidden, so visibility comes
        // first.
        if (!disc->activeInHierarchy() || !n->activeInHierarchy())
            return false;
        // Compared exactly: the disc has to stand on the slot's own position, not merely near it.
        const engine::Vector2 at = disc->GetComponent<engine::RectTransform>()->anchoredPosition;
        const engine::Vector2 slot = n->GetComponent<engine::RectTransform>()->anchoredPosition;
        return at.x == slot.x && at.y == slot.y;
    }

    // Empty cells sharing a row, a column and only a box with `c`, and one
    // sharing nothing with it.
    struct Around {
        // A row of -1 means no such cell was found; the code tests only the first number of the
        // pair.
        Cell row{-1, -1}, column{-1, -1}, box{-1, -1}, apart{-1, -1};
    };
    // One pass that keeps the first match of each kind. Around (4,4), for example, (4,0) is a row
    // peer, (0,4) a column peer, (3,5) a box peer and (0,0) apart. (4,3) shares both row and box,
    // so it fits no kind and is passed over.
    Around around(Cell c) {
        Around out;
        // Integer division by 3 turns 0..8 into box numbers 0..2, so (4,4) and (3,5) both give box
        // (1,1).
        const auto sameBox = [c](Cell o) {
            return o.first / 3 == c.first / 3 && o.second / 3 == c.second / 3;
        };
        for (Cell o : emptyCells()) {
            if (o == c)
                continue;
            // The four conditions exclude one another, so a cell whose kind is already filled
            // falls through the other branches without being taken for something else.
            if (o.first == c.first && !sameBox(o) && out.row.first < 0)
                out.row = o;
            else if (o.second == c.second && !sameBox(o) && out.column.first < 0)
                out.column = o;
            else if (sameBox(o) && o.first != c.first && o.second != c.second && out.box.first < 0)
                out.box = o;
            else if (o.first != c.first && o.second != c.second && !sameBox(o) &&
                     out.apart.first < 0)
                out.apart = o;
        }
        return out;
    }
    // An empty cell with empty cells on every side of it, as `around` finds.
    Cell openCell() {
        for (Cell c : emptyCells()) {
            const Around a = around(c);
            if (a.row.first >= 0 && a.column.first >= 0 && a.box.first >= 0 && a.apart.first >= 0)
                return c;
        }
        // Callers assert that the row is not negative before they use the cell as an index.
        return {-1, -1};
    }
    // Returned by value, so a test can hold the board as it was and compare it after the taps.
    Grid board() { return *GameData::instance().nowSudoku; }
    // This overload hides the two-argument one of the base class, hence the qualified call.
    int answer(Cell c) { return board_test::BoardTest::answer(c.first, c.second); }
};

TEST_F(NotesTest, NotesAreWrittenAndWipedWithoutBeingJudged) {
    open();
    EXPECT_FALSE(notesModeShown());
    toggleNotes();
    EXPECT_TRUE(screen().notes().mode());
    EXPECT_TRUE(notesModeShown()) << "the toggle shows notes mode on";

    const Cell c = emptyCells()[at(0)];
    const int right = answer(c);
    // The next digit, with 9 wrapping to 1, so it is in 1..9 and differs from right: 5 gives 6, 9
    // gives 1.
    const int other = right % 9 + 1;
    const int before = score();
    const Grid boardBefore = board();
    EXPECT_FALSE(layer(c)->activeSelf()) << "a cell without notes draws no notes layer";
    // The correct digit is among the notes on purpose: if notes were judged as entries, this one
    // would fill the cell.
    note(c, {right, other});
    EXPECT_EQ(notesAt(c), (std::set<int>{right, other}));
    EXPECT_TRUE(layer(c)->activeSelf());
    EXPECT_EQ(shown(c.first, c.second), "") << "a note is no entry, not even the answer";
    EXPECT_EQ(score(), before) << "no charge";
    EXPECT_EQ(greyHearts(), 0);
    EXPECT_TRUE(screen()._ErrorBtnList.empty());
    EXPECT_EQ(board(), boardBefore) << "notes stay off the board";

    // The cell is still selected from note(), so pressing alone toggles its digits.
    press(right);
    EXPECT_EQ(notesAt(c), std::set<int>{other}) << "a second press wipes the note";
    press(other);
    EXPECT_EQ(notesAt(c), std::set<int>{});
    EXPECT_FALSE(layer(c)->activeSelf());

    // A red digit is shown, so the cell takes no notes.
    const Cell red = emptyCells()[at(1)];
    driver.Key(engine::KeyCode::N);
    EXPECT_FALSE(notesModeShown()) << "N switches the mode as the toggle does";
    const int wrong = wrongDigit(red.first, red.second);
    press(wrong);
    driver.Key(engine::KeyCode::N);
    ASSERT_TRUE(screen().notes().mode());
    // Taken after the wrong entry has been charged, so only the press in notes mode could still
    // change it.
    const int charged = score();
    // A different digit from the red one, so that both a written note and a replaced entry would
    // show.
    press(wrong % 9 + 1);
    EXPECT_EQ(notesAt(red), std::set<int>{});
    EXPECT_EQ(shown(red.first, red.second), std::to_string(wrong));
    EXPECT_EQ(score(), charged);
    EXPECT_EQ(greyHearts(), 1);
}

TEST_F(NotesTest, QuickTapsOnAPadDigitOrOnDeleteEachCount) {
    open();
    toggleNotes();
    const Cell c = emptyCells()[at(0)];
    const int d = answer(c);
    tap(c.first, c.second);
    // The note is written, wiped and written again; a swallowed press would break the alternation.
    for (const bool expected : {true, false, true}) {
        press(d);  // no frame between taps: the events system sees a double tap
        EXPECT_EQ(notesAt(c).count(d) == 1, expected);
    }
    toggleNotes();
    press(d);
    EXPECT_EQ(shown(c.first, c.second), std::to_string(d));

    for (int i = 1; i <= 2; ++i) {
        const Cell red = emptyCells()[at(i)];
        press(wrongDigit(red.first, red.second));
    }
    ASSERT_EQ(screen()._ErrorBtnList.size(), 2u);
    driver.Click(screen()._btnDelete->gameObject());
    // Each click clears one red entry, so the list of two is empty only if both count.
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_TRUE(screen()._ErrorBtnList.empty());
}

TEST_F(NotesTest, DeleteWipesTheSelectedCellsNotesBeforeTheOldestRedEntry) {
    open();
    const Cell red = emptyCells()[at(0)];
    const Cell noted = emptyCells()[at(1)];
    // Entered before notes mode goes on, so that delete later has both a red entry and notes to
    // choose from.
    press(wrongDigit(red.first, red.second));
    toggleNotes();
    note(noted, {1, 2, 3});
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(notesAt(noted), std::set<int>{});
    EXPECT_NE(shown(red.first, red.second), "") << "one press, one clearing";
    runtime.RunFor(0.5f);  // two quick taps would be a double click
    // The selected cell has no notes left, so this press reaches the red entry.
    driver.Click(screen()._btnDelete->gameObject());
    EXPECT_EQ(shown(red.first, red.second), "");
    EXPECT_TRUE(screen()._ErrorBtnList.empty());
}

// A digit in a cell wipes that cell's notes; only a correct one also takes
// itself out of the notes of its row, column and box.
TEST_F(NotesTest, ACorrectDigitClearsItsPeersNotesAndAWrongOneDoesNot) {
    open();
    const Cell c = openCell();
    ASSERT_GE(c.first, 0);
    const Around a = around(c);
    const int d = answer(c);
    // The red digit is noted around too: it must stay there.
    const int wrong = wrongDigit(c.first, c.second);
    // The wrong digit doubles as the note that must survive: it tests that a red entry removes
    // nothing, and later that a correct one removes only itself.
    const int keep = wrong;
    toggleNotes();
    for (Cell peer : {a.row, a.column, a.box, a.apart})
        note(peer, {d, keep});
    // Noted last for no effect on its peers: notes, unlike entries, leave other cells alone.
    note(c, {d, keep});

    toggleNotes();
    tap(c.first, c.second);
    press(wrong);
    EXPECT_EQ(notesAt(c), std::set<int>{}) << "a red digit takes the cell's notes too";
    for (Cell peer : {a.row, a.column, a.box, a.apart})
        EXPECT_EQ(notesAt(peer), (std::set<int>{d, keep})) << "a red digit removes nothing";

    // Replaces the red digit in the same cell, which is still selected.
    press(d);
    ASSERT_EQ(shown(c.first, c.second), std::to_string(d));
    for (Cell peer : {a.row, a.column, a.box})
        EXPECT_EQ(notesAt(peer), std::set<int>{keep}) << peer.first << "," << peer.second;
    EXPECT_EQ(notesAt(a.apart), (std::set<int>{d, keep})) << "outside its units";

    // A correct entry straight into a noted cell wipes its notes as well.
    const Cell next = a.apart;
    // This cell still holds both notes and has had no red entry, so the wipe can come only from
    // the correct digit.
    tap(next.first, next.second);
    press(answer(next));
    EXPECT_EQ(notesAt(next), std::set<int>{});
}

TEST_F(NotesTest, AHintIntoANotedCellWipesItsNotesAndItsPeers) {
    adManager();
    testing_support::ScriptedAds& ads = popup_test::AllowVideos();
    open();
    const Cell c = openCell();
    ASSERT_GE(c.first, 0);
    const Around a = around(c);
    const int d = answer(c);
    toggleNotes();
    note(a.row, {d});
    note(a.apart, {d});
    // Noted last, which leaves this cell selected when the hint is asked for; the hint goes into
    // the selection.
    note(c, {d, d % 9 + 1});

    ASSERT_TRUE(driver.Click("btn_Tips"));
    ASSERT_TRUE(driver.Click("**/ad/btn_ok"));
    ASSERT_EQ(ads.Requests().size(), 1u);
    popup_test::WatchVideoToTheEnd(ads, runtime);
    ASSERT_EQ(shown(c.first, c.second), std::to_string(d)) << "the hint went into the selection";
    EXPECT_EQ(notesAt(c), std::set<int>{});
    EXPECT_EQ(notesAt(a.row), std::set<int>{});
    EXPECT_EQ(notesAt(a.apart), std::set<int>{d});
}

// The pad greys digits in notes mode as it does for entries, and a greyed
// digit writes no note.
TEST_F(NotesTest, ThePadsAvailabilityHoldsInNotesMode) {
    open(0);
    toggleNotes();
    const Cell c = emptyCells()[at(0)];
    tap(c.first, c.second);
    const std::set<int> off = unavailablePad();
    // With nothing greyed, the comparison below would say nothing about greyed digits.
    ASSERT_FALSE(off.empty()) << "simple mode hides the digits already present";
    // Each digit is pressed once, so the notes must be exactly the digits not greyed: with 3 and 7
    // off, 1, 2, 4, 5, 6, 8 and 9.
    for (int d = 1; d <= 9; ++d)
        press(d);
    std::set<int> on;
    for (int d = 1; d <= 9; ++d) {
        if (!off.contains(d))
            on.insert(d);
    }
    EXPECT_EQ(notesAt(c), on);
}

TEST_F(NotesTest, TheSameDigitMarksLightTheNotesOfTheSelectedDigit) {
    open();
    Cell shown{-1, -1};
    // The break leaves only the inner loop; the condition on shown.first ends the outer one.
    for (int y = 0; y < 9 && shown.first < 0; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (given(y, x) != 0) {
                shown = {y, x};
                break;
            }
        }
    }
    const int v = given(shown.first, shown.second);
    // Two cells that may hold v, and one that notes something else.
    std::vector<Cell> holders;
    Cell other{-1, -1};
    toggleNotes();
    for (Cell c : emptyCells()) {
        if (holders.size() == 2 && other.first >= 0)
            break;
        // Selected before the pad is asked, so that its answer is read with this cell as the
        // selection.
        tap(c.first, c.second);
        // A holder notes v and the digit after it, so the test can tell that only v is lit. A cell
        // reaches the other branch once two holders are found or when v is greyed for it.
        if (holders.size() < 2 && padAvailable(v)) {
            note(c, {v, v % 9 + 1});
            holders.push_back(c);
        } else if (other.first < 0 && padAvailable(v % 9 + 1)) {
            note(c, {v % 9 + 1});
            other = c;
        }
    }
    ASSERT_EQ(holders.size(), 2u);
    ASSERT_GE(other.first, 0);

    // A given cell is selected, so its digit v is what the notes are matched against.
    tap(shown.first, shown.second);
    for (Cell c : holders) {
        EXPECT_TRUE(litAt(c, v)) << c.first << "," << c.second;
        EXPECT_FALSE(litAt(c, v % 9 + 1));
    }
    EXPECT_FALSE(litAt(other, v % 9 + 1));
    tap(holders[0].first, holders[0].second);
    EXPECT_FALSE(litAt(holders[1], v)) << "an empty selection lights nothing";
}

TEST_F(NotesTest, ARevivalAndANewGameStartWithoutNotes) {
    adManager();
    testing_support::ScriptedAds& ads = popup_test::AllowVideos();
    open();
    const Cell noted = emptyCells()[at(0)];
    toggleNotes();
    note(noted, {4, 5});
    // Back to entries, or the three wrong digits below would be written as notes and cost no
    // hearts.
    toggleNotes();
    // Three wrong entries use up the three hearts, which brings on the revival offer.
    for (int i = 1; i <= 3; ++i) {
        const Cell c = emptyCells()[at(i)];
        press(wrongDigit(c.first, c.second));
    }
    runtime.RunFor(1.1f);
    ASSERT_TRUE(driver.Click("**/btn_ok")) << "the revival offer";
    popup_test::WatchVideoToTheEnd(ads, runtime);
    ASSERT_EQ(screen().hearts().size(), 3u);
    ASSERT_EQ(greyHearts(), 0) << "revived";
    EXPECT_EQ(notesAt(noted), std::set<int>{});
    EXPECT_FALSE(notesModeShown());

    // This time the mode is left on, so the new game has to reset the mode as well as the notes.
    toggleNotes();
    note(noted, {4, 5});
    open();
    EXPECT_FALSE(screen().notes().mode());
    EXPECT_FALSE(notesModeShown());
    // The new board may have other empty cells than the old one, so each of them is checked.
    for (Cell c : emptyCells())
        EXPECT_EQ(notesAt(c), std::set<int>{});
}

}  // namespace
