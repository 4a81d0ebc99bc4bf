/*
 * Mirrors the model's pencil marks onto the cell buttons and shows the state of notes mode. Marks
 * travel as one bit mask per cell, read from the model on demand. A copy of the mask last drawn
 * tells which cells need redrawing, and the lit digit decides where each cell's disc sits. Rows
 * here are screen rows, converted only where the model is read.
 */
#include "screens/board/BoardNotes.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/OndrelExtern.h"
#include "shell/UIButton.h"

using engine::GameObject;

namespace {

// Entry 0 is a filler, so a digit indexes its own label name.
constexpr std::array<std::string_view, 10> kNoteNames{"",   "n1", "n2", "n3", "n4",
                                                      "n5", "n6", "n7", "n8", "n9"};

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Digit d is bit d, so 3 gives 8 and bit 0 stays unused.
std::uint16_t bit(int digit) {
    return static_cast<std::uint16_t>(1u << digit);
}

void setActive(GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active)
        object->SetActive(active);
}

}  // namespace

void BoardNotes::SetMode(bool on) {
    mode_ = on;
    showToggle();
}

void BoardNotes::BindToggle(const engine::Ref<UIButton>& toggle) {
    toggle_ = toggle;
    showToggle();
}

// No game or a cell off the grid reads as no notes, so callers need no check of their own.
std::uint16_t BoardNotes::marksAt(int row, int col) const {
    if (!board_ || row < 0 || row > 8 || col < 0 || col > 8)
        return 0;
    return board_->notes({SudokuBoard::ScreenRow(row), col});
}

bool BoardNotes::Has(int row, int col, int digit) const {
    // The range test must come first, as it keeps the shift in bit() within the mask.
    return digit >= 1 && digit <= 9 && (marksAt(row, col) & bit(digit)) != 0;
}

void BoardNotes::Show() {
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (marksAt(y, x) != drawn_[at(y)][at(x)])
                show(y, x);
        }
    }
}

void BoardNotes::Light(int digit) {
    const int lit = digit >= 1 && digit <= 9 ? digit : 0;
    if (lit == lit_)
        return;
    // Set before the redraw because show() reads it. Each cell with notes is redrawn, as it may
    // hold the old lit digit, the new one or both.
    lit_ = lit;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (marksAt(y, x) != 0)
                show(y, x);
        }
    }
}

void BoardNotes::Clear() {
    // Light skips cells whose notes are gone from the model; the Show that follows finds them by
    // their old masks and hides their layers.
    Light(0);
    Show();
    SetMode(false);
}

// The layer stays inactive while the cell has no notes, so an ordinary board
// draws exactly as it did without them.
void BoardNotes::show(int row, int col) {
    const std::uint16_t marks = marksAt(row, col);
    // Recorded even if the layer is not found below, so Show does not retry that cell until its
    // notes change.
    drawn_[at(row)][at(col)] = marks;
    const UIButton* cell = cells_[at(row)][at(col)].get();
    GameObject* layer =
        cell != nullptr ? OndrelExtern::Find<GameObject>(cell->gameObject(), "notes") : nullptr;
    if (layer == nullptr)
        return;
    setActive(layer, marks != 0);
    // The labels keep their old state under the inactive layer; they are set again before notes
    // next appear.
    if (marks == 0)
        return;
    for (int d = 1; d <= 9; ++d)
        setActive(OndrelExtern::Find<GameObject>(layer, kNoteNames[at(d)]), (marks & bit(d)) != 0);
    GameObject* disc = OndrelExtern::Find<GameObject>(layer, "lit");
    const bool lit = lit_ != 0 && (marks & bit(lit_)) != 0;
    setActive(disc, lit);
    if (!lit || disc == nullptr)
        return;
    GameObject* note = OndrelExtern::Find<GameObject>(layer, kNoteNames[at(lit_)]);
    engine::RectTransform* discRect = disc->GetComponent<engine::RectTransform>();
    const engine::RectTransform* noteRect =
        note != nullptr ? note->GetComponent<engine::RectTransform>() : nullptr;
    // One disc serves all nine notes, so it is moved onto the lit digit's label.
    if (discRect != nullptr && noteRect != nullptr)
        discRect->anchoredPosition = noteRect->anchoredPosition;
}

void BoardNotes::showToggle() {
    const UIButton* toggle = toggle_.get();
    if (toggle == nullptr)
        return;
    setActive(OndrelExtern::Find<GameObject>(toggle->gameObject(), "on"), mode_);
    setActive(OndrelExtern::Find<GameObject>(toggle->gameObject(), "off"), !mode_);
}
