#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Vector2.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class FieldReader;

// Turns the frame's input (see Input) into UI events, in its Update:
//  - pointers are hit-tested front to back over the graphics that are
//    raycast targets, enabled and on active objects, in drawing order
//    (UiRoots, then tree order); the topmost hit wins, so a graphic covers
//    whatever lies below it even when it takes no events itself;
//  - the object hit, or its nearest ancestor that handles the event, gets
//    enter/exit, down, up, click (with a click count: clicks of the same
//    object whose presses are less than `doubleClickTime` apart count up; a
//    press that ends in no click, a drag say, starts the count again), drag
//    and scroll;
//  - a release delivers the click first and the pointer-up after it, so a
//    control still sees the press it is ending when the click arrives (a
//    button that turned the press into a long press skips the click);
//  - a press selects nothing by itself: it clears the selection unless it
//    lands on the selected object, and selectable controls then select
//    themselves; Enter submits to the selected object; keys and text go to
//    the selected object first when it is editing text;
//  - Escape released raises onBack; every key pressed and not taken by a
//    text field raises onKey (digits, arrows and the rest).
// The latest enabled EventSystem is current(); the others stay idle.
class EventSystem final : public MonoBehaviour {
public:
    static EventSystem* current();
    // The current EventSystem; when there is none, a new root object
    // "EventSystem" kept across scene loads, with one.
    static EventSystem& EnsureCurrent();

    // Unscaled seconds between two presses of one object that make a double
    // click.
    float doubleClickTime = 0.3f;
    // Output pixels the pointer must move, pressed, before a drag starts.
    float dragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // The selection came from the keyboard and shows the focus ring.
    bool keyboardFocus() const { return keyboardFocus_; }
    GameObject* focusRing() const { return ring_.ring(); }
    // Deselects the old object and selects the new one (nullptr: none).
    // Refused with an error while a selection change is under way.
    void SetSelectedGameObject(GameObject* selected);

    Event<>& onBack() { return onBack_; }
    Event<KeyCode>& onKey() { return onKey_; }

    // The topmost hit at a point in output pixels; nullptr over nothing.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Every hit at the point, front to back.
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& out) const;

    const PointerEventData& pointer() const { return pointer_; }

    // Input queued for the next frame; nothing else moves it.
    double SecondsUntilDue() const override;
    void Deserialize(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void process(const InputEvent& event);
    void movePointer(Vector2 position, bool touch);
    void hoverAt(GameObject* over);
    void press();
    void release();
    void drag();
    void scroll(Vector2 lines);
    void keyDown(const InputEvent& event);
    // A key the keyboard focus takes: true when it goes no further.
    bool navigate(const InputEvent& event);
    void submitSelected();
    void keyUp(KeyCode key);
    void text(const InputEvent& event);
    void deselectIfSelectionChanged(GameObject* pressed);

    PointerEventData pointer_;
    bool pressed_ = false;
    Ref<GameObject> lastClicked_;
    int lastClickCount_ = 0;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool keyboardFocus_ = false;
    FocusRing ring_;
    Event<> onBack_;
    Event<KeyCode> onKey_;
    mutable std::vector<GameObject*> roots_;
    mutable std::vector<GameObject*> hits_;
};

}  // namespace engine
