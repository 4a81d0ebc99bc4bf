// A hint bought with a video says why its digit goes there: the forcing
// step drawn in the board's marks and one line under the pad, until the
// next tap. Played through the EventSystem: a cell chosen, 提示 pressed, the
// video accepted and watched.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "screens/board/BoardHintReason.h"
#include "technique/HintExplainer.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;
using engine::GameObject;
using ScreenCell = std::pair<int, int>;  // [screen row y, column x]
using Cells = std::set<ScreenCell>;

// Board row r, column c as the screen holds it.
ScreenCell At(int r, int c) {
    return {8 - r, c};
}
Cells Row(int r) {
    Cells cells;
    for (int c = 0; c < 9; ++c)
        cells.insert(At(r, c));
    return cells;
}
Cells Column(int c) {
    Cells cells;
    for (int r = 0; r < 9; ++r)
        cells.insert(At(r, c));
    return cells;
}
Cells Box(int b) {
    Cells cells;
    for (int i = 0; i < 9; ++i)
        cells.insert(At(b / 3 * 3 + i / 3, b % 3 * 3 + i % 3));
    return cells;
}
Cells Union(std::initializer_list<Cells> parts) {
    Cells all;
    for (const Cells& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}
Cells Minus(Cells from, const Cells& taken) {
    for (const ScreenCell& c : taken)
        from.erase(c);
    return from;
}

// A position of a shipped table and the cell a hint explains there.
struct Case {
    const char* name;
    int level;  // classic
    ScreenCell cell;
    const char* line;
    Cells houses;
    Cells causes;  // the digits that force it
};

const Case kCases[] = {
    // Row 4 of classic level 1: the 7s of rows 1, 7 and 8 and of box 6 shut
    // the row's other open cells.
    {"hidden single",
     1,
     At(3, 0),
     "隐性唯一：第 4 行只有这一格能填 7",
     Row(3),
     {At(7, 1), At(6, 5), At(0, 6), At(4, 8)}},
    // Classic level 27: box 2's 7 lies in column 6, so row 8 column 6
    // loses it and only 6 is left; the single is what the board shows.
    {"pointing, then a naked single",
     27,
     At(7, 5),
     "唯一余数：先用 区块摒除 排除后，这一格只剩 6 可填",
     Union({Row(7), Column(5), Box(7)}),
     {At(3, 5), At(8, 3), At(7, 6), At(6, 4), At(7, 1), At(7, 0), At(7, 2)}},
};

class HintReasonTest : public AdTest {
protected:
    void OpenLevel(int level) {
        AllowAds(5);
        sdk().Answer(SdkType::RewardVideo, ScriptedAds::Playing());
        open(1, level);
    }
    // The player's way to a hint: the cell, 提示, the video accepted and
    // watched to its end.
    void TakeHint(ScreenCell c) {
        tap(c.first, c.second);
        ASSERT_TRUE(driver.Click("btn_Tips"));
        ASSERT_TRUE(driver.Click("**/TipsBg/content/ad/btn_ok"));
        sdk().Continue();
        runtime.StepFrames(2);
        ASSERT_EQ(shown(c.first, c.second), std::to_string(answer(c.first, c.second)));
    }
    // The cells under each kind of mark on the board, by template name.
    std::map<std::string, Cells> Marks() {
        std::map<std::string, Cells> marks;
        const GameObject* bg = engine::HeadlessDriver::Find("GameBg");
        for (int i = 0; bg != nullptr && i < bg->childCount(); ++i) {
            const GameObject* mark = bg->GetChild(i);
            if (mark->destroyed() || !mark->activeSelf() || mark->name() == "boxes" ||
                mark->name() == "cells")
                continue;
            const engine::Vector2 at = mark->GetComponent<engine::RectTransform>()->position();
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 9; ++x) {
                    const engine::Vector2 cellAt =
                        cell(y, x).gameObject().GetComponent<engine::RectTransform>()->position();
                    if (std::abs(cellAt.x - at.x) < 1 && std::abs(cellAt.y - at.y) < 1)
                        marks[mark->name()].insert({y, x});
                }
            }
        }
        return marks;
    }
    // What selecting `c` marks: it, its box, column and row.
    static std::map<std::string, Cells> SelectionOf(ScreenCell c) {
        const int r = 8 - c.first;
        return {{"itemBg", {c}},
                {"itemGreyPre",
                 Minus(Union({Row(r), Column(c.second), Box(r / 3 * 3 + c.second / 3)}), {c})}};
    }
    bool ReasonShown() {
        const GameObject* panel = engine::HeadlessDriver::Find("hintReason");
        return panel != nullptr && panel->activeInHierarchy();
    }
    engine::Text& ReasonLabel() {
        return *engine::HeadlessDriver::Find("hintReason/label")->GetComponent<engine::Text>();
    }
};

TEST_F(HintReasonTest, AHintShowsTheStepThatForcesItInTheBoardsMarksAndOneLine) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenLevel(c.level);
        ASSERT_TRUE(shown(c.cell.first, c.cell.second).empty());
        const int before = score();
        TakeHint(c.cell);
        EXPECT_EQ(score(), before - 10) << "a hint costs what it did";

        ASSERT_TRUE(ReasonShown());
        EXPECT_EQ(ReasonLabel().text(), c.line);
        EXPECT_LE(ReasonLabel().lines().size(), 2u);
        const std::map<std::string, Cells> expected{
            {"itemBg", {c.cell}},
            {"OtherNum", c.causes},
            {"itemGreyPre", Minus(Minus(c.houses, c.causes), {c.cell})},
        };
        EXPECT_EQ(Marks(), expected) << "the selection's marks step aside";

        // Still there a second later, once the hint notice has gone.
        runtime.RunFor(1.2f);
        EXPECT_TRUE(ReasonShown());
        EXPECT_EQ(Marks(), expected);
    }
}

// When earlier steps fill cells first, the last step may rest on digits the
// board does not show yet: those cells get no mark, as an empty cell marked
// like a clue would point at nothing.
TEST_F(HintReasonTest, OnlyCausesTheBoardShowsAreMarked) {
    OpenLevel(1);
    Grid board{};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const std::string digit = shown(y, x);
            board[static_cast<std::size_t>(8 - y)][static_cast<std::size_t>(x)] =
                digit.empty() ? 0 : std::stoi(digit);
        }
    }
    // A cell whose explanation's last step leans on a cell still empty.
    std::optional<ScreenCell> target;
    for (int i = 0; i < 81 && !target; ++i) {
        if (CellAt(board, i) != 0)
            continue;
        const technique::HintExplanation why = technique::HintExplainer::Explain(board, i);
        if (why.outcome != technique::HintOutcome::Forced || why.steps.empty())
            continue;
        for (const int c : why.steps.back().causes) {
            if (CellAt(board, c) == 0)
                target = At(i / 9, i % 9);
        }
    }
    ASSERT_TRUE(target) << "classic level 1 has such a cell at its start";
    TakeHint(*target);
    ASSERT_TRUE(ReasonShown());
    const std::map<std::string, Cells> marks = Marks();
    const auto causes = marks.find("OtherNum");
    ASSERT_NE(causes, marks.end()) << "the step's shown causes are marked";
    for (const ScreenCell& marked : causes->second)
        EXPECT_FALSE(shown(marked.first, marked.second).empty())
            << "row " << 9 - marked.first << " column " << marked.second + 1;
}

// Whatever the player taps next, the reason goes: a cell brings its own
// selection, anything else brings back the selection it hid. The pad is
// greyed on the hinted cell, so its digit takes no click yet still counts.
TEST_F(HintReasonTest, TheNextTapOnACellThePadOrAToolClearsTheReason) {
    const Case& c = kCases[0];
    const ScreenCell other = At(8, 8);
    const struct {
        const char* name;
        const char* path;  // "cell": the other cell; "pad": the pad's 1
        ScreenCell selected;
    } taps[] = {
        {"another cell", "cell", other}, {"a greyed pad digit", "pad", c.cell},
        {"删除", "btn_delete", c.cell},  {"笔记", "btn_notes", c.cell},
        {"设置", "btn_setting", c.cell},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.name);
        OpenLevel(c.level);
        TakeHint(c.cell);
        ASSERT_TRUE(ReasonShown());
        const std::string path = t.path;
        GameObject& pressed = path == "cell"  ? cell(other.first, other.second).gameObject()
                              : path == "pad" ? screen()._btnShuzi[0]->gameObject()
                                              : *engine::HeadlessDriver::Find(path);
        ASSERT_TRUE(driver.Click(pressed).hit);
        runtime.StepFrames(1);
        EXPECT_FALSE(ReasonShown());
        EXPECT_EQ(Marks(), SelectionOf(t.selected));
        EXPECT_EQ(shown(c.cell.first, c.cell.second),
                  std::to_string(answer(c.cell.first, c.cell.second)));
    }
}

// The panel as the layout ships it: between the pad and the banner's strip
// at the foot of the canvas, and wide enough that the longest a hint can say
// (two-digit placements, the longest technique names, the count of the
// rest) wraps to two lines at most.
TEST_F(HintReasonTest, TheReasonFitsTwoLinesBetweenThePadAndTheBanner) {
    constexpr float kBannerTop = 140;  // canvas units from the foot
    OpenLevel(1);
    const engine::Rect panel = engine::HeadlessDriver::Find("hintReason")
                                   ->GetComponent<engine::RectTransform>()
                                   ->WorldRect();
    EXPECT_GE(panel.yMin(), kBannerTop);
    EXPECT_GE(panel.xMin(), 0);
    EXPECT_LE(panel.xMax(), 720);
    for (const auto& pad : screen()._btnShuzi) {
        const engine::Rect key =
            pad->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GT(key.yMin(), panel.yMax()) << pad->gameObject().name();
    }
    engine::Text& label = ReasonLabel();
    for (const char* line : {
             "唯一余数：先填 12 格、用 区块摒除、隐性三链数 等 5 种技巧排除后，这一格只剩 5 可填",
             "隐性唯一：先填 12 格、用 隐性四链数、区块摒除 等 9 种技巧排除后，第 4 "
             "列只有这一格能填 5",
             "交替链：先填 12 格、用 隐性四链数、隐性三链数 等 9 "
             "种技巧排除后，沿链推理，这一格只能填 5",
         }) {
        SCOPED_TRACE(line);
        label.setText(line);
        EXPECT_LE(label.lines().size(), 2u);
        EXPECT_LE(label.preferredHeight(),
                  label.gameObject().GetComponent<engine::RectTransform>()->rect().height);
    }
}

}  // namespace
