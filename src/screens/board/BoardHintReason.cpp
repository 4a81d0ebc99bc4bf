/*
 * Works out why a hint's digit was forced and draws that reason over the board until the next
 * press. Showing removes any earlier reason, rebuilds the grid without the hinted digit, asks the
 * explainer, hides the selection's marks and then places the reason's own marks and line. The
 * marks placed and the marks hidden are kept in two lists, so clearing undoes just what showing
 * did. Both directions hinge on one flag, which makes clearing harmless when no reason is up.
 */
#include "screens/board/BoardHintReason.h"

#include <algorithm>
#include <array>

#include "diagnostics/VKLog.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "shell/OndrelExtern.h"
#include "shell/UIButton.h"
#include "technique/HintExplainer.h"
#include "technique/HintText.h"

using engine::GameObject;
using engine::Ref;
using technique::HintExplainer;
using technique::HintExplanation;
using technique::HintOutcome;
using technique::House;
using technique::TechniqueStep;

namespace {

constexpr const char* kPanel = "hintReason";
constexpr const char* kLabel = "hintReason/label";

// What a cell of the reason is drawn as; a cell is drawn once, as the
// strongest it is.
enum class Role { None, House, Cause, Target };

// Cells are numbered row by row: row 2, column 5 is 2 * 9 + 5 = 23.
int cellIndex(SudokuBoard::Cell c) {
    return c.row * kGridSize + c.col;
}

SudokuBoard::Cell cellOf(int index) {
    return {index / kGridSize, index % kGridSize};
}

// The board cells of a house, board rows.
std::array<int, kGridSize> cellsOf(const House& h) {
    std::array<int, kGridSize> cells{};
    for (int i = 0; i < kGridSize; ++i) {
        switch (h.kind) {
            case House::Kind::Row:
                cells[static_cast<std::size_t>(i)] = h.index * kGridSize + i;
                break;
            case House::Kind::Column:
                cells[static_cast<std::size_t>(i)] = i * kGridSize + h.index;
                break;
            case House::Kind::Box:
                // The first half finds the row, the second the column. For box 5 and i = 4 the row
                // is 3 + 1 = 4 and the column 6 + 1 = 7, so the cell is 43.
                cells[static_cast<std::size_t>(i)] =
                    (h.index / 3 * 3 + i / 3) * kGridSize + h.index % 3 * 3 + i % 3;
                break;
        }
    }
    return cells;
}

bool onBoard(int index) {
    return index >= 0 && index < kGridCells;
}

}  // namespace

void BoardHintReason::Show(const SudokuBoard& board, SudokuBoard::Cell cell) {
    // An earlier reason must go first, or its marks would mix with the new ones in the lists.
    Clear();
    Grid before = board.board();
    // The hint is already on the board by now; emptying its cell in the copy gives the explainer
    // the position the digit was deduced from.
    before[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)] = 0;
    const HintExplanation why = HintExplainer::Explain(before, cellIndex(cell));
    // Guards the back() below: a forced outcome without steps marks the hinted cell alone.
    const bool forced = why.outcome == HintOutcome::Forced && !why.steps.empty();
    if (why.outcome != HintOutcome::Forced)
        VKLog::InfoFormat("GameScene: no explanation for the hint at row {0} column {1}", cell.row,
                          cell.col);
    hideSelection();
    mark(forced ? &why.steps.back() : nullptr, cellIndex(cell), before);
    showLine(technique::HintLine(why));
    shown_ = true;
    // The press that asked for the hint may still be among this frame's events, so Update ignores
    // the frame noted here.
    shownFrame_ = engine::Input::frameSerial();
}

void BoardHintReason::Update() {
    if (!shown_ || engine::Input::frameSerial() == shownFrame_)
        return;
    const auto& events = engine::Input::frameEvents();
    if (std::any_of(events.begin(), events.end(), [](const engine::InputEvent& e) {
            return e.kind == engine::InputEvent::Kind::PointerDown;
        }))
        Clear();
}

void BoardHintReason::Clear() {
    if (!shown_)
        return;
    shown_ = false;
    screen_.clearMarks(marks_);
    // A hidden mark may have been destroyed while the reason was up, so each is checked before it
    // is switched on again.
    for (const Ref<GameObject>& hidden : hidden_) {
        if (GameObject* mark = hidden.get(); mark != nullptr && !mark->destroyed())
            mark->SetActive(true);
    }
    hidden_.clear();
    line_.clear();
    if (GameObject* shownPanel = panel())
        shownPanel->SetActive(false);
}

void BoardHintReason::hideSelection() {
    const auto hide = [this](const Ref<GameObject>& mark) {
        // Only marks that are active now are remembered; one that was already off must not be
        // switched on by Clear.
        if (GameObject* m = mark.get(); m != nullptr && m->activeSelf() && !m->destroyed()) {
            m->SetActive(false);
            hidden_.push_back(mark);
        }
    };
    hide(screen_._chickBgObj);
    for (const Ref<GameObject>& mark : screen_._RelevanceGridObj)
        hide(mark);
    for (const Ref<GameObject>& mark : screen_._RelevanceNumObj)
        hide(mark);
}

// Only causes the player can see are marked: a cell an earlier step filled is
// still empty on the board, and a strong mark on an empty cell reads as a
// clue that is not there.
void BoardHintReason::mark(const TechniqueStep* step, int target, const Grid& shown) {
    std::array<Role, kGridCells> roles{};
    // Relies on the order of Role: a role only ever rises, so a cell that lies in a house and is
    // also a cause ends as Cause, whatever the order of calls.
    const auto raise = [&roles](int index, Role role) {
        if (onBoard(index) && roles[static_cast<std::size_t>(index)] < role)
            roles[static_cast<std::size_t>(index)] = role;
    };
    if (step != nullptr) {
        for (const House& house : step->houses) {
            for (const int c : cellsOf(house))
                raise(c, Role::House);
        }
        for (const int c : step->causes) {
            // The range check comes first because CellAt is given the index unchecked.
            if (onBoard(c) && CellAt(shown, c) != 0)
                raise(c, Role::Cause);
        }
    }
    // Target is the highest role, so the hinted cell keeps its look even inside a marked house.
    raise(target, Role::Target);
    for (int i = 0; i < kGridCells; ++i) {
        const Role role = roles[static_cast<std::size_t>(i)];
        if (role == Role::None)
            continue;
        const UIButton* button = screen_.buttonAt(cellOf(i)).get();
        if (button == nullptr)
            continue;
        const char* look = role == Role::Target  ? GameScene::kItemBg
                           : role == Role::Cause ? GameScene::kOtherNum
                                                 : GameScene::kItemGrey;
        // Only marks that were really placed are listed for Clear to remove.
        if (GameObject* m = screen_.placeMark(look, *button))
            marks_.emplace_back(*m);
    }
}

void BoardHintReason::showLine(const std::string& text) {
    // Stored before the lookups, so line() gives the text even when the panel or label is not
    // found.
    line_ = text;
    GameObject* shownPanel = panel();
    engine::Text* label = OndrelExtern::Find<engine::Text>(screen_, kLabel);
    if (shownPanel == nullptr || label == nullptr)
        return;
    shownPanel->SetActive(true);
    label->setText(text);
}

GameObject* BoardHintReason::panel() const {
    return OndrelExtern::Find<GameObject>(screen_, kPanel);
}
