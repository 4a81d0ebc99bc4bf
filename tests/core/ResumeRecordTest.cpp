// The record of a game in progress: what it keeps of the board model, how it
// reads a damaged or foreign file, and how the game state matches it to the
// level tables before anything is offered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ResumeRecord.h"
#include "core/SudokuBoard.h"
#include "core/SudokuSolver.h"
#include "tests/core/GameDataFixture.h"
#include "tests/support/GridText.h"

namespace {

using Cell = SudokuBoard::Cell;
using nlohmann::json;

using testing_support::GridOf;

// Both strings run row by row, so cell (r, c) is character r * 9 + c, with a dot for an empty
// cell. (0, 0) is empty with answer 4, and (0, 2) is a given 3.
constexpr std::string_view kPuzzle =
    "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
constexpr std::string_view kAnswer =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// A game with every kind of progress: correct digits, a cell listed twice
// (its second wrong digit shown), a listing whose digit delete wiped, a
// revive, notes and a heart lost after it.
SudokuBoard played() {
    // The answers at (0, 1) and (0, 3) are 8 and 9, so the three wrong entries there use up all
    // three hearts. The revive has to come before anything else is entered. Wiping (0, 1) then
    // makes room for its notes, because notes cannot stand under a wrong digit.
    SudokuBoard board(GridOf(kPuzzle), GridOf(kAnswer));
    board.Enter({0, 0}, 4);  // correct
    board.Enter({4, 4}, 6);  // correct
    board.Enter({0, 1}, 1);  // wrong
    board.Enter({0, 3}, 5);  // wrong
    board.Enter({0, 3}, 7);  // wrong again: (0, 3) listed twice, shows 7; lost
    board.Revive();
    board.Delete(std::nullopt);  // wipes (0, 1)
    board.Enter({2, 0}, 3);      // wrong: one heart lost
    board.ToggleNote({0, 1}, 8);
    board.ToggleNote({0, 1}, 2);
    board.ToggleNote({8, 8}, 2);
    return board;
}

// Seconds, revived and video all differ from what a missing key reads as (0, false and None), so a
// field lost on the way to text or back shows up. Level 12 is free to choose as long as no level
// table is consulted.
ResumeRecord recordOf(const SudokuBoard& board) {
    return ResumeRecord::Of(1, 12, GridOf(kPuzzle), board, 75, true, ResumeRecord::Video::Hint);
}

TEST(ResumeRecordTest, AGameComesBackAsItWasAndDeletesInTheSameOrder) {
    const SudokuBoard before = played();
    // One heart is lost although three wrong entries are listed, since the revive gave hearts
    // back. The hearts therefore cannot be worked out from the list and must be recorded on their
    // own.
    ASSERT_EQ(before.heartsLost(), 1);
    ASSERT_EQ(before.wrongEntries().size(), 3u);
    const std::string text = recordOf(before).ToJsonText();
    const std::optional<ResumeRecord> read = ResumeRecord::Parse(text);
    ASSERT_TRUE(read) << text;
    // Compared both ways: the record read equals the one written, and writing it again gives the
    // same text, so nothing is dropped or reordered.
    EXPECT_EQ(*read, recordOf(before));
    EXPECT_EQ(read->ToJsonText(), text);

    // The answer is handed in by the caller, and the recorded progress is checked against it while
    // the board is rebuilt.
    std::optional<SudokuBoard> after = read->Board(GridOf(kAnswer));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->progress(), before.progress());
    for (int i = 0; i < kGridCells; ++i) {
        const Cell c{i / 9, i % 9};
        EXPECT_EQ(after->shown(c), before.shown(c)) << c.row << "," << c.col;
        EXPECT_EQ(after->notes(c), before.notes(c)) << c.row << "," << c.col;
        EXPECT_EQ(after->isGiven(c), before.isGiven(c));
    }
    EXPECT_EQ(after->heartsLeft(), before.heartsLeft());
    EXPECT_EQ(after->state(), SudokuBoard::State::Playing);
    // Delete goes through the wrong list oldest first, as it would have.
    SudokuBoard original = before;
    // One round more than there are listings, so the two boards are also compared once the three
    // listings have had their turn. Kind, cell and digit must agree each time.
    for (int n = 0; n < 4; ++n) {
        const SudokuBoard::Deletion a = original.Delete(std::nullopt);
        const SudokuBoard::Deletion b = after->Delete(std::nullopt);
        EXPECT_EQ(a.kind, b.kind) << "delete " << n;
        EXPECT_EQ(a.cell, b.cell) << "delete " << n;
        EXPECT_EQ(a.digit, b.digit) << "delete " << n;
    }
}

TEST(ResumeRecordTest, AGameAtItsEndResumesAtItsEnd) {
    // Killed in the moments between the last entry and the game's popups.
    SudokuBoard lost(GridOf(kPuzzle), GridOf(kAnswer));
    // Three different wrong digits in one cell cost one heart each, and the third ends the game.
    for (int d : {1, 2, 3})
        lost.Enter({0, 0}, d);  // the answer there is 4
    ASSERT_EQ(lost.state(), SudokuBoard::State::Lost);
    EXPECT_EQ(recordOf(lost).Board(GridOf(kAnswer))->state(), SudokuBoard::State::Lost);

    SudokuBoard won(GridOf(kPuzzle), GridOf(kAnswer));
    // Walks all 81 cells, givens included, and enters the answer digit of each. Subtracting the
    // character 0 turns the text into a number.
    for (int i = 0; i < kGridCells; ++i)
        won.Enter({i / 9, i % 9}, kAnswer[static_cast<std::size_t>(i)] - '0');
    ASSERT_EQ(won.state(), SudokuBoard::State::Won);
    EXPECT_EQ(recordOf(won).Board(GridOf(kAnswer))->state(), SudokuBoard::State::Won);
}

// The record's own text with one key changed (null removes it).
std::string with(const char* key, const json& value) {
    // Starting from a valid record means each case has a single fault, so a refusal can be put
    // down to the changed key alone.
    json j = json::parse(recordOf(played()).ToJsonText());
    if (value.is_null())
        j.erase(key);
    else
        j[key] = value;
    return j.dump();
}

// These fields do not decide which game it is or what was entered, so a bad value falls back to a
// default and the game is kept. Each case also checks the untouched fields, because one bad key
// must not reset its neighbours.
TEST(ResumeRecordTest, ClockFlagsAndVideoAreReadLeniently) {
    struct Case {
        const char* what;
        std::string text;
        int seconds;
        bool revived;
        ResumeRecord::Video video;
    };
    using V = ResumeRecord::Video;
    // Types are not converted: the text 75 reads as no clock, giving 0, and the text yes reads as
    // not revived. A negative clock also becomes 0.
    const std::vector<Case> cases = {
        {"as written", with("seconds", 75), 75, true, V::Hint},
        {"no clock", with("seconds", nullptr), 0, true, V::Hint},
        {"clock as text", with("seconds", "75"), 0, true, V::Hint},
        {"clock below zero", with("seconds", -3), 0, true, V::Hint},
        {"revived as text", with("revived", "yes"), 75, false, V::Hint},
        {"no video", with("video", nullptr), 75, true, V::None},
        {"unknown video", with("video", "banner"), 75, true, V::None},
        {"revive video", with("video", "revive"), 75, true, V::Revive},
        {"unknown key", with("colour", "red"), 75, true, V::Hint},
    };
    for (const Case& c : cases) {
        const std::optional<ResumeRecord> read = ResumeRecord::Parse(c.text);
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->seconds, c.seconds) << c.what;
        EXPECT_EQ(read->revived, c.revived) << c.what;
        EXPECT_EQ(read->video, c.video) << c.what;
        EXPECT_EQ(read->progress, played().progress()) << c.what;
    }
}

// Version, mode, level, givens, entries and hearts have no harmless default. A wrong value in one
// of them refuses the whole record, where the clock or the video would merely be reset.
TEST(ResumeRecordTest, WhatNamesTheGameOrItsEntriesIsNeverGuessed) {
    // Correct and wrong entries are written as row, column, digit, and a note as row, column and a
    // list of distinct digits from 1 to 9. Dropping the first of the 81 givens leaves 80; putting
    // an x in its place restores the length, so there only the letter is at fault. Four hearts is
    // one more than a game has.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no JSON", "{\"version\":1,"},
        {"no object", "[1,2,3]"},
        {"no version", with("version", nullptr)},
        {"a later version", with("version", 2)},
        {"version as text", with("version", "1")},
        {"unknown mode", with("gameMoude", 3)},
        {"no level", with("level", nullptr)},
        {"level 0", with("level", 0)},
        {"givens too short", with("givens", std::string(kPuzzle.substr(1)))},
        {"givens with a letter", with("givens", "x" + std::string(kPuzzle.substr(1)))},
        {"no entries", with("entries", nullptr)},
        {"entry off the board", with("entries", json::array({json::array({9, 0, 4})}))},
        {"entry without a digit", with("entries", json::array({json::array({0, 0, 0})}))},
        {"entry of two values", with("entries", json::array({json::array({0, 0})}))},
        {"wrong digit 10", with("wrong", json::array({json::array({0, 1, 10})}))},
        {"wrong list as object", with("wrong", json::object())},
        {"note of digit 0", with("notes", json::array({json::array({0, 1, json::array({0})})}))},
        {"note digit twice",
         with("notes", json::array({json::array({0, 1, json::array({2, 2})})}))},
        {"note without digits", with("notes", json::array({json::array({0, 1, json::array()})}))},
        {"four hearts", with("heartsLeft", 4)},
        {"no hearts key", with("heartsLeft", nullptr)},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(ResumeRecord::Parse(text)) << what << ": " << text;
}

// These records are well formed in themselves. The fault shows only when Board holds them against
// the givens and the answer.
TEST(ResumeRecordTest, ProgressThatCannotComeFromThePuzzleIsRefused) {
    const auto withEntries = [](std::vector<SudokuBoard::Placed> correct,
                                std::vector<SudokuBoard::Placed> wrong,
                                std::vector<SudokuBoard::Placed> notes) {
        // Starts from an untouched board and swaps in the progress: correct digits, wrong digits,
        // notes and hearts lost, in that order. A note's value is a bit mask in which bit d stands
        // for digit d, so 1 << 3 is a note of 3.
        ResumeRecord r = recordOf(SudokuBoard(GridOf(kPuzzle), GridOf(kAnswer)));
        r.progress = {std::move(correct), std::move(wrong), std::move(notes), 0};
        return r;
    };
    // The answer at (0, 0) is 4, so 5 is no correct digit there and 4 is no wrong one. A cell may
    // be in the wrong list twice, as (0, 3) is in played(), but not with two different digits.
    const std::vector<std::pair<const char*, ResumeRecord>> cases = {
        {"a correct digit that is not the answer", withEntries({{{0, 0}, 5}}, {}, {})},
        {"a digit over a given", withEntries({{{0, 2}, 3}}, {}, {})},
        {"the same cell placed twice", withEntries({{{0, 0}, 4}, {{0, 0}, 4}}, {}, {})},
        {"a wrong digit that is the answer", withEntries({}, {{{0, 0}, 4}}, {})},
        {"a wrong digit over a correct one", withEntries({{{0, 0}, 4}}, {{{0, 0}, 5}}, {})},
        {"one cell listed with two digits", withEntries({}, {{{0, 0}, 5}, {{0, 0}, 6}}, {})},
        {"a note on a given", withEntries({}, {}, {{{0, 2}, 1 << 3}})},
        {"a note under a wrong digit", withEntries({}, {{{0, 0}, 5}}, {{{0, 0}, 1 << 3}})},
    };
    for (const auto& [what, record] : cases)
        EXPECT_FALSE(record.Board(GridOf(kAnswer))) << what;
    // Hearts are checked on Resume directly: four lost is more than the three a game starts with.
    SudokuBoard board(GridOf(kPuzzle), GridOf(kAnswer));
    SudokuBoard::Progress hearts;
    hearts.heartsLost = 4;
    EXPECT_FALSE(board.Resume(hearts));
}

// --- matched to the level tables ----------------------------------------------

class ResumableGameTest : public game_data_testing::GameDataTest {
protected:
    // All three modes hold the same puzzle as their only level, so game(mode, 1) fits modes 0 to 2
    // and level 2 is past the end of each table.
    void SetUp() override {
        putTable("Config/norLevelData", game_data_testing::TableOf({GridOf(kPuzzle)}));
        putTable("Config/speLevelData", game_data_testing::TableOf({GridOf(kPuzzle)}));
        putTable("Config/hardLevelData", game_data_testing::TableOf({GridOf(kPuzzle)}));
    }
    std::filesystem::path resume() const { return folder_ / "Resume.json"; }
    // Writes the file directly instead of through WriteResume, so that torn or foreign text can be
    // put there.
    void put(const std::string& text) const {
        std::ofstream(resume(), std::ios::binary) << storage_testing::kBom << text;
    }
    // Counts by the start of the name only. What follows the prefix must differ between files but
    // is otherwise left open.
    int keptAside() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            n += entry.path().filename().string().starts_with("Resume.json.corrupt-") ? 1 : 0;
        return n;
    }
    // The level is replaced because recordOf uses 12, which these one-level tables do not have.
    ResumeRecord game(int mode, int level) const {
        ResumeRecord r = recordOf(played());
        r.gameMoude = mode;
        r.level = level;
        return r;
    }
};

TEST_F(ResumableGameTest, AWrittenGameIsOfferedAndRemovedOnceEnded) {
    EXPECT_FALSE(data().ResumableGame()) << "nothing written yet";
    // Mode 2 is not the mode GameData starts in, so this also shows that the record's own mode
    // selects the table.
    ASSERT_TRUE(table().WriteResume(game(2, 1)));
    const std::string written = bytes(resume());
    EXPECT_EQ(written.substr(0, 3), storage_testing::kBom);
    const std::optional<ResumeRecord> offered = data().ResumableGame();
    ASSERT_TRUE(offered);
    EXPECT_EQ(*offered, game(2, 1));
    EXPECT_EQ(bytes(resume()), written) << "offering does not rewrite";
    table().RemoveResume();
    EXPECT_FALSE(std::filesystem::exists(resume()));
    EXPECT_FALSE(data().ResumableGame());
}

TEST_F(ResumableGameTest, AGameTheTablesDoNotHoldIsKeptAsideAndNotOffered) {
    ResumeRecord otherPuzzle = game(1, 1);
    // 4 is the right answer for (0, 0), but the table leaves that cell empty. Givens must match
    // the table's exactly, not just agree with the solution.
    otherPuzzle.givens[0][0] = 4;
    ResumeRecord wrongEntry = game(1, 1);
    // The answer at (8, 0) is 6, so a 1 listed as correct cannot belong to this puzzle.
    wrongEntry.progress.correct.push_back({{8, 0}, 1});
    // The first three parse and fail only against the table or the answer. The last two already
    // fail in Parse: one by its version, the other because 40 characters are not a whole JSON
    // object.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a level past the table", game(1, 2).ToJsonText()},
        {"other givens than the table's", otherPuzzle.ToJsonText()},
        {"an entry the answer does not have", wrongEntry.ToJsonText()},
        {"a record of a later build", with("version", 2)},
        {"torn text", recordOf(played()).ToJsonText().substr(0, 40)},
    };
    // The count has to grow by one per case, so a file set aside must not overwrite an earlier
    // one, even when several follow within moments.
    int aside = 0;
    for (const auto& [what, text] : cases) {
        put(text);
        EXPECT_FALSE(data().ResumableGame()) << what;
        EXPECT_FALSE(std::filesystem::exists(resume())) << what;
        EXPECT_EQ(keptAside(), ++aside) << what << ": the file is kept, under another name";
    }
}

TEST_F(ResumableGameTest, AFileThatCannotBeReadIsLeftWhereItIs) {
    // A directory under the file's name makes the read fail without depending on file permissions.
    // A failed read says nothing about the content, so unlike a damaged record it is neither
    // renamed nor removed.
    std::filesystem::create_directory(resume());  // a read fails
    EXPECT_FALSE(data().ResumableGame());
    EXPECT_TRUE(std::filesystem::is_directory(resume()));
    EXPECT_EQ(keptAside(), 0);
}

}  // namespace
