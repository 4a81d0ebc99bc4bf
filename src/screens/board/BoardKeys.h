#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/KeyCode.h"

namespace engine {
class EventSystem;
}
class GameScene;
class UIButton;

// Desktop play on the board screen by keyboard. Every key presses one of the
// screen's own buttons as a tap would, so the click sound and every rule of
// that button apply, and a key does nothing where a tap would not reach the
// button (under the mask or a popup, or a button made unavailable):
// arrows move the selection, 1-9 press the pad, Delete and Backspace press
// delete, N presses the notes toggle. Escape is the back key, which
// BackHandler handles for every screen.
class BoardKeys {
public:
    explicit BoardKeys(GameScene& screen) : screen_(screen) {}
    ~BoardKeys();
    BoardKeys(const BoardKeys&) = delete;
    BoardKeys& operator=(const BoardKeys&) = delete;

    // Listens to the current EventSystem's keys (made when there is none).
    void Attach();
    void Detach();

    void OnKey(engine::KeyCode key);

    // Clicks the button as a tap at its centre would: only when it is the
    // topmost thing there and takes pointer events. True when it was clicked.
    static bool Tap(UIButton& button);

private:
    void moveSelection(int dRow, int dCol);

    GameScene& screen_;
    engine::Ref<engine::EventSystem> system_;
    int keyListener_ = 0;
};
