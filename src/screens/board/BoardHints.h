#pragma once

#include <optional>

#include "core/SudokuBoard.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class GameScene;

// Hints on the board screen. The board model picks the cell and its digit:
// the target cell when it shows nothing, else the first such cell in reading
// order. A hint is charged as an entry's lookup is, opens the notice
// "prefabs/TipsTXT" for a second, and pops its digit from double size back
// to normal in half a second (the screen's `_sf*` fields). The hint button
// shows one face while videos can be had and another, with the time left,
// while they are cooling down.
class BoardHints {
public:
    explicit BoardHints(GameScene& screen) : screen_(screen) {}

    // Places a hint; the hinted cell becomes the target of the next pad
    // press while the selection marks stay. False, with nothing charged,
    // when none can be given (no empty cell, no answer, the game over).
    bool Give(std::optional<SudokuBoard::Cell> target);
    // The pop of a hinted digit's label, one step a frame.
    engine::Routine Pop(engine::Ref<engine::Text> label);
    // Once a frame: the hint button's face for the ad strategy's cool-down.
    void ShowFace();

private:
    GameScene& screen_;
};
