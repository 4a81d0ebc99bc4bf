#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/SudokuBoard.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class UIButton;

// Draws the pencil marks of the board model on the board screen, and keeps
// notes mode: while it is on, pad presses write notes instead of entries.
// The notes themselves live in the model; this only shows them.
//
// Cells are addressed as on the screen, [screen row][column]. Each cell
// button holds the layer "notes", inactive while the cell has none, with the
// labels "n1".."n9" in a 3 x 3 grid and the disc "lit" that the same-digit
// marks put behind a note of the selected digit. The toggle button shows its
// face "on" or "off".
class BoardNotes {
public:
    using Cells = std::array<std::array<engine::Ref<UIButton>, 9>, 9>;

    // `cells` is the screen's cell grid and `board` its model (empty until a
    // game is drawn); both are read whenever the notes are drawn.
    BoardNotes(const Cells& cells, const std::optional<SudokuBoard>& board)
        : cells_(cells), board_(board) {}

    // Notes mode: pad presses write notes instead of entries.
    bool mode() const { return mode_; }
    void SetMode(bool on);
    // The button that switches the mode; it shows the current one.
    void BindToggle(const engine::Ref<UIButton>& toggle);

    // The model's note at screen row `row`.
    bool Has(int row, int col, int digit) const;
    // Redraws the cells whose notes changed in the model since they were drawn.
    void Show();
    // Lights the notes of `digit` (0: none) as the same-digit marks do.
    void Light(int digit);
    // Notes mode off and nothing lit, as a game starts or is revived.
    void Clear();

private:
    std::uint16_t marksAt(int row, int col) const;
    void show(int row, int col);
    void showToggle();

    const Cells& cells_;
    const std::optional<SudokuBoard>& board_;
    std::array<std::array<std::uint16_t, 9>, 9> drawn_{};  // what each layer shows
    bool mode_ = false;
    int lit_ = 0;
    engine::Ref<UIButton> toggle_;
};
