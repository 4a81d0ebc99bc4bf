#pragma once

#include <string>
#include <utility>

#include "engine/render/Vector2.h"
#include "engine/ui/KeyCode.h"

namespace engine {

// One thing the player did, as the window and the headless driver both
// report it. Pointer positions are output pixels (y down, origin top left),
// the space the canvases are fitted into.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        // The pointer left the output (the mouse left the window).
        PointerLeave,
        // `scroll` in lines: y > 0 away from the player, x > 0 to the right.
        Wheel,
        KeyDown,
        KeyUp,
        // Committed text (UTF-8), typed or chosen from the IME.
        TextInput,
        // The IME's text in progress; empty when the composition ends.
        TextComposition,
    };

    Kind kind = Kind::PointerMove;
    Vector2 position;
    Vector2 scroll;
    KeyCode key = KeyCode::None;
    // A key-down the platform repeats while the key is held.
    bool repeat = false;
    // A touch: when lifted, the pointer leaves as well (no hover remains).
    bool touch = false;
    std::string text;
    // Composition cursor, in characters from the start of `text`.
    int cursor = 0;

    static InputEvent Pointer(Kind kind, Vector2 position, bool touch = false) {
        InputEvent e;
        e.kind = kind;
        e.position = position;
        e.touch = touch;
        return e;
    }
    static InputEvent WheelAt(Vector2 position, Vector2 lines) {
        InputEvent e = Pointer(Kind::Wheel, position);
        e.scroll = lines;
        return e;
    }
    static InputEvent Key(Kind kind, KeyCode key, bool repeat = false) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        e.repeat = repeat;
        return e;
    }
    static InputEvent Text(std::string text) {
        InputEvent e;
        e.kind = Kind::TextInput;
        e.text = std::move(text);
        return e;
    }
    static InputEvent Composition(std::string text, int cursor) {
        InputEvent e;
        e.kind = Kind::TextComposition;
        e.text = std::move(text);
        e.cursor = cursor;
        return e;
    }
};

}  // namespace engine
