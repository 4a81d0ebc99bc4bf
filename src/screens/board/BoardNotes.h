#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class UIButton;

// Pencil marks on the board screen: candidate digits a player writes into
// empty cells while notes mode is on. They are the player's memo and nothing
// more: never judged or charged, never on the board, and gone with the screen.
//
// Cells are addressed as on the screen, [screen row][column]. Each cell
// button holds the layer "notes", inactive while the cell has none, with the
// labels "n1".."n9" in a 3 x 3 grid and the disc "lit" that the same-digit
// marks put behind a note of the selected digit. The toggle button shows its
// face "on" or "off".
class BoardNotes {
public:
    using Cells = std::array<std::array<engine::Ref<UIButton>, 9>, 9>;

    // `cells` is the screen's cell grid; it is read whenever notes change.
    explicit BoardNotes(const Cells& cells) : cells_(cells) {}

    // Notes mode: pad presses write notes instead of entries.
    bool mode() const { return mode_; }
    void SetMode(bool on);
    // The button that switches the mode; it shows the current one.
    void BindToggle(const engine::Ref<UIButton>& toggle);

    bool Has(int row, int col, int digit) const;
    bool Any(int row, int col) const;
    // Writes the digit into the cell, or wipes it when it is there already.
    void Toggle(int row, int col, int digit);
    // Wipes the cell's notes; false when it had none.
    bool ClearCell(int row, int col);
    // A digit went into the cell: its notes go, and a correct digit also
    // leaves the notes of its row, column and box.
    void DigitPlaced(int row, int col, int digit, bool correct);
    // Lights the notes of `digit` (0: none) as the same-digit marks do.
    void Light(int digit);
    // No notes anywhere and notes mode off, as a game starts.
    void Clear();

private:
    static bool valid(int row, int col);
    void wipe(int row, int col, std::uint16_t digits);
    void show(int row, int col);
    void showToggle();

    const Cells& cells_;
    std::array<std::array<std::uint16_t, 9>, 9> marks_{};  // bit d: digit d noted
    bool mode_ = false;
    int lit_ = 0;
    engine::Ref<UIButton> toggle_;
};
