#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Vector2.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/KeyCode.h"

namespace engine {

// The player's input, frame by frame. Sources (the window's event pump, the
// headless driver) queue events at any time on the main thread; a frame's
// input is what was queued before the frame first looked at it (the first
// query of the frame takes the queue), so every reader in one frame sees the
// same events and key states, whatever order the behaviours update in.
// Events queued during a frame belong to the next one.
class Input {
public:
    static void Enqueue(InputEvent event);
    // Events wait that no frame has taken yet.
    static bool hasQueued();

    // This frame's events, in the order they happened.
    static const std::vector<InputEvent>& frameEvents();

    // Held at the end of this frame's events.
    static bool GetKey(KeyCode key);
    // Pressed (not a repeat) or released during this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The pointer's latest position (output pixels), and whether it is over
    // the output at all.
    static Vector2 pointerPosition();
    static bool pointerPresent();

    // Asked for by a focused text field: the window then lets the platform's
    // text input and IME run, with the candidate window near `area`
    // (output pixels).
    static void SetTextInputActive(bool active, Rect area = {});
    static bool textInputActive();
    static Rect textInputArea();

    // Names the frame whose input is current: it grows with every frame
    // that looks at input and never repeats in a process, not even across
    // engines, so "handled in this frame" can be remembered safely.
    static std::uint64_t frameSerial();

    // Forgets queued events and all state. A runner that starts an engine
    // calls it first (the headless driver and the window do).
    static void Reset();
};

}  // namespace engine
