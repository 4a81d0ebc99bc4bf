#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/SudokuBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace technique {
struct TechniqueStep;
}
class GameScene;

// Why a hint's digit goes where it went, shown on the board from the moment
// the hint places it until the next tap. The step that forces the digit is
// drawn with the board's own marks: its houses in the tint of the selection's
// box, column and row, the cells that force it as same digits are, and the
// hinted cell as the selection. One line in the game's voice (technique
// name first) sits in "hintReason" between the pad and the banner, at most
// two lines. A hint the techniques cannot explain shows its plain line and
// only the hinted cell. The selection's own marks step aside meanwhile and
// come back when the reason goes.
class BoardHintReason {
public:
    explicit BoardHintReason(GameScene& screen) : screen_(screen) {}

    // Explains the digit a hint just placed at `cell` of `board`: asked of
    // the board as it stood before (givens and correct entries; wrong ones
    // and notes are no part of it).
    void Show(const SudokuBoard& board, SudokuBoard::Cell cell);
    // The reason's marks and line go; the selection's marks come back. The
    // board's cell, pad and tool handlers call it first.
    void Clear();
    // Once a frame: a press anywhere after the frame the reason came in
    // clears it too, so a greyed pad digit (which takes no click) does.
    void Update();
    bool shown() const { return shown_; }
    // The line shown; empty while none is.
    const std::string& line() const { return line_; }

private:
    void hideSelection();
    void mark(const technique::TechniqueStep* step, int target, const Grid& shown);
    void showLine(const std::string& text);
    engine::GameObject* panel() const;

    GameScene& screen_;
    std::vector<engine::Ref<engine::GameObject>> marks_;
    std::vector<engine::Ref<engine::GameObject>> hidden_;
    std::string line_;
    bool shown_ = false;
    std::uint64_t shownFrame_ = 0;  // the input frame the reason came in
};
