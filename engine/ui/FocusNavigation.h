#pragma once

#include <vector>

namespace engine {

class EventSystem;
class Selectable;

// Keyboard focus among the controls a player can reach now: active,
// interactable Selectables on top where they sit (a popup's mask hides the
// screen behind it), or inside a scroll view that is itself on top (such a
// control is scrolled into view when it gets the focus).
class FocusNavigation {
public:
    enum class Move { Next, Up, Down, Left, Right };

    // Reading order: rows from the top, each from the left.
    static void Collect(const EventSystem& events, std::vector<Selectable*>& out);
    // Where the focus goes from `from` (nullptr: from nothing): Next is the
    // following control in reading order, wrapping round; an arrow is the
    // nearest control that way, favouring those in line, and `from` itself
    // when there is none. From nothing, or from a control that cannot be
    // reached, every move goes to the first control. nullptr when there is
    // no control to reach.
    static Selectable* Find(const EventSystem& events, Selectable* from, Move move);
    // Scrolls every scroll view around the control so that it shows.
    static void BringIntoView(Selectable& control);
};

}  // namespace engine
