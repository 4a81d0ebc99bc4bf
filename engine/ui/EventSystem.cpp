/*
 * Works through the frame's input events in order and turns each into calls on the handler
 * interfaces of UI objects. Pointer events with a position first pass through movePointer, which
 * updates the shared pointer_ and the hover; press, drag and release then read the hit from there.
 * A press opens the state that drag and release work on, and release clears it. Keys go to the
 * selected object first, then to focus navigation, and what neither takes may submit and reaches
 * the onKey listeners.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/EngineLog.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRoots.h"

namespace engine {
namespace {

// Enabled event systems, oldest first.
std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// A root without a Canvas fits the default reference into itself, 720 x 1640 into 720 x 1640, so
// the scale is 1 and output points serve as canvas points.
Letterbox fitOf(const GameObject& root) {
    const auto* canvas = root.GetComponent<Canvas>();
    return canvas != nullptr ? canvas->fit()
                             : Letterbox::Fit(Canvas::kDefaultReference, Canvas::kDefaultReference);
}

// One accepting graphic is enough, so an object with several is listed once in the hits.
bool hitsOwnGraphic(const GameObject& object, Vector2 canvasPoint) {
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic != nullptr && !graphic->destroyed() && graphic->isActiveAndEnabled() &&
            graphic->raycastTarget() && graphic->Raycast(canvasPoint))
            return true;
    }
    return false;
}

// Back to front, as the renderer draws: parents before children.
void collectHits(GameObject& object, Vector2 canvasPoint, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree from hit tests.
    if (object.destroyed() || !object.activeInHierarchy())
        return;
    if (hitsOwnGraphic(object, canvasPoint))
        out.push_back(&object);
    // Children are tested even when the parent was missed, so a child reaching outside its parent
    // can still be hit.
    for (int i = 0; i < object.childCount(); ++i) {
        if (GameObject* child = object.GetChild(i))
            collectHits(*child, canvasPoint, out);
    }
}

// The nearest shared ancestor, because the outer walk climbs from `a` one step at a time. An
// object counts as its own ancestor; the result is nullptr when either is null or the two are in
// separate trees.
GameObject* commonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr; x = x->parent()) {
        for (GameObject* y = b; y != nullptr; y = y->parent()) {
            if (x == y)
                return x;
        }
    }
    return nullptr;
}

bool isConfirmKey(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& systems = enabledSystems();
    // Systems are appended when enabled, so the last is the latest: with A then B enabled B is
    // current, and disabling B hands the role back to A.
    return systems.empty() ? nullptr : systems.back();
}

EventSystem& EventSystem::EnsureCurrent() {
    if (EventSystem* existing = current())
        return *existing;
    GameObject& holder = GameObject::Create("EventSystem");
    Object::DontDestroyOnLoad(holder);
    return holder.AddComponent<EventSystem>();
}

void EventSystem::Deserialize(FieldReader& fields) {
    fields.Read("doubleClickTime", doubleClickTime);
    fields.Read("dragThreshold", dragThreshold);
}

void EventSystem::OnEnable() {
    enabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(enabledSystems(), this);
}

double EventSystem::SecondsUntilDue() const {
    return Input::hasQueued() ? 0.0 : kNotDue;
}

void EventSystem::Update() {
    if (current() != this)
        return;
    // By index: a handler may queue input, which waits for the next frame.
    const std::vector<InputEvent>& events = Input::frameEvents();
    for (std::size_t i = 0; i < events.size(); ++i)
        process(events[i]);
    // Done after all events, so the ring follows the selection the frame ends with. A selection
    // made by pointer, or one on an inactive object, gets no ring.
    GameObject* focused = selected_.get();
    ring_.Follow(keyboardFocus_ && focused != nullptr && focused->activeInHierarchy() ? focused
                                                                                      : nullptr);
}

void EventSystem::process(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerMove:
            movePointer(event.position, event.touch);
            drag();
            break;
        case Kind::PointerDown:
            // The move comes first so that press sees the hit at this very point, even when no
            // move event came before it.
            movePointer(event.position, event.touch);
            press();
            break;
        case Kind::PointerUp:
            movePointer(event.position, event.touch);
            // The last stretch of movement reaches the dragged object before release ends the
            // drag.
            drag();
            release();
            break;
        case Kind::PointerLeave:
            // Only the hover ends here; an open press or drag goes on.
            hoverAt(nullptr);
            break;
        case Kind::Wheel:
            movePointer(event.position, event.touch);
            scroll(event.scroll);
            break;
        case Kind::KeyDown:
            keyDown(event);
            break;
        case Kind::KeyUp:
            keyUp(event.key);
            break;
        case Kind::TextInput:
        case Kind::TextComposition:
            text(event);
            break;
    }
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    RaycastAll(screenPoint, hits_);
    return hits_.empty() ? nullptr : hits_.front();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& out) const {
    out.clear();
    // Roots and hits are appended back to front, then reversed at the end: root A with child a,
    // then root B, gives A, a, B and finally B, a, A.
    UiRoots::Collect(roots_);
    for (GameObject* root : roots_) {
        const Letterbox fit = fitOf(*root);
        const Vector2 canvasPoint = fit.ToCanvas(screenPoint);
        const Rect canvasArea{0, 0, fit.reference.x, fit.reference.y};
        // A point in the letterbox bars lies outside the reference area and hits nothing on that
        // canvas.
        if (canvasArea.Contains(canvasPoint))
            collectHits(*root, canvasPoint, out);
    }
    std::reverse(out.begin(), out.end());
}

void EventSystem::movePointer(Vector2 position, bool touch) {
    pointer_.Reset();
    // Must precede the position update: from (100, 50) to (103, 54) the delta is (3, 4).
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    pointer_.touch = touch;
    GameObject* over = RaycastTop(position);
    pointer_.pointerCurrentRaycast = Ref<GameObject>(over);
    hoverAt(over);
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their common ancestor. Moving between two buttons of one panel, the first exits and the
// second enters, while the panel hears nothing.
void EventSystem::hoverAt(GameObject* over) {
    GameObject* entered = pointer_.pointerEnter.get();
    // Without a new or an old object there is no pair of chains to compare, so everything recorded
    // as hovered gets its exit, and a new object then enters with all its ancestors.
    if (over == nullptr || entered == nullptr) {
        for (const Ref<GameObject>& hovered : pointer_.hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                hovered.get(), [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
        pointer_.hovered.clear();
        if (over == nullptr) {
            pointer_.pointerEnter.reset();
            return;
        }
        entered = nullptr;
    }
    if (entered == over)
        return;
    GameObject* common = commonAncestor(entered, over);
    for (GameObject* t = entered; t != nullptr && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            t, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        std::erase_if(pointer_.hovered, [t](const Ref<GameObject>& r) { return r.get() == t; });
    }
    pointer_.pointerEnter = Ref<GameObject>(over);
    for (GameObject* t = over; t != nullptr && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
        pointer_.hovered.emplace_back(t);
    }
}

void EventSystem::press() {
    pressed_ = true;
    // A press takes the focus away from the keyboard, so the ring goes and the next navigation key
    // starts without a focused control.
    keyboardFocus_ = false;
    pointer_.eligibleForClick = true;
    pointer_.delta = {};
    pointer_.dragging = false;
    // Set before the handlers run: one that clears it in OnInitializePotentialDrag lets the drag
    // start without the minimum distance.
    pointer_.useDragThreshold = true;
    pointer_.pressPosition = pointer_.position;
    GameObject* over = pointer_.pointerCurrentRaycast.get();

    // Must come before the pointer-down handlers, or a control that selects itself there would be
    // deselected again at once.
    deselectIfSelectionChanged(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // An object that handles clicks but not pointer-down still becomes the pressed one, which
    // release needs to deliver its click.
    if (pressed == nullptr)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    // Times run from press to press. With 0.3 seconds, clicks pressed at 1.0, 1.2 and 1.4 count 1,
    // 2 and 3, since clickTime moves on with each press.
    if (pressed != nullptr && pressed == lastClicked_.get() &&
        now - pointer_.clickTime < doubleClickTime) {
        pointer_.clickCount = lastClickCount_ + 1;
    } else {
        pointer_.clickCount = 1;
    }
    // Set again only by a release that delivers a click, so a press ending otherwise breaks the
    // count.
    lastClicked_.reset();
    pointer_.clickTime = now;
    pointer_.SetPointerPress(pressed);
    pointer_.rawPointerPress = Ref<GameObject>(over);

    // Looked up apart from the pressed object: a button inside a draggable parent can be pressed
    // while the parent is what would be dragged.
    GameObject* dragged = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    pointer_.pointerDrag = Ref<GameObject>(dragged);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        dragged,
        [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::release() {
    if (!pressed_)
        return;
    pressed_ = false;
    GameObject* over = pointer_.pointerCurrentRaycast.get();
    GameObject* pressed = pointer_.pointerPress().get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The nearest click handlers are compared, not the raw hits, so pressing a button's label and
    // releasing on its background still clicks. An object that handles both drag and click keeps
    // its press while dragged and can be clicked at the end.
    if (pressed != nullptr && pressed == clickHandler && pointer_.eligibleForClick) {
        lastClicked_ = Ref<GameObject>(pressed);
        lastClickCount_ = pointer_.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // Read again from pointer_, as the click handler just run was free to change it.
    ExecuteEvents::Execute<IPointerUpHandler>(
        pointer_.pointerPress().get(), [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    if (pointer_.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(
            pointer_.pointerDrag.get(), [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.eligibleForClick = false;
    pointer_.SetPointerPress(nullptr);
    pointer_.rawPointerPress.reset();
    pointer_.pointerDrag.reset();
    pointer_.dragging = false;
    // A lifted finger hovers over nothing.
    hoverAt(pointer_.touch ? nullptr : pointer_.pointerCurrentRaycast.get());
}

void EventSystem::drag() {
    GameObject* dragged = pointer_.pointerDrag.get();
    if (!pressed_ || dragged == nullptr)
        return;
    if (!pointer_.dragging) {
        const Vector2 moved = pointer_.position - pointer_.pressPosition;
        // Squares are compared, which avoids a root: with a threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and just starts the drag.
        const bool farEnough =
            moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold;
        if (pointer_.useDragThreshold && !farEnough)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            dragged, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // Set after the begin handlers, which therefore still see `dragging` as false; from here
        // on the threshold is no longer tested.
        pointer_.dragging = true;
    }
    // A drag ends the press of anything else: it gets its pointer-up and no click.
    if (GameObject* pressed = pointer_.pointerPress().get();
        pressed != nullptr && pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.SetPointerPress(nullptr);
        pointer_.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag.get(),
                                         [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::scroll(Vector2 lines) {
    pointer_.scrollDelta = lines;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        pointer_.pointerCurrentRaycast.get(), [this](IScrollHandler& h) { h.OnScroll(pointer_); });
    // Cleared so that later events, which share pointer_, don't carry an old scroll.
    pointer_.scrollDelta = {};
}

void EventSystem::keyDown(const InputEvent& event) {
    bool taken = false;
    // The handler is called before `taken` is looked at, so each text component gets the key even
    // when an earlier one took it.
    ExecuteEvents::Execute<ITextInputHandler>(
        selected_.get(), [&](ITextInputHandler& h) { taken = h.OnKeyDown(event.key) || taken; });
    if (taken || navigate(event))
        return;
    // A held Enter submits once, though its repeats still reach onKey.
    if (isConfirmKey(event.key) && !event.repeat)
        submitSelected();
    onKey_.Invoke(event.key);
}

void EventSystem::submitSelected() {
    BaseEventData submit;
    ExecuteEvents::Execute<ISubmitHandler>(selected_.get(),
                                           [&](ISubmitHandler& h) { h.OnSubmit(submit); });
}

bool EventSystem::navigate(const InputEvent& event) {
    using Move = FocusNavigation::Move;
    auto* focused = selected_ ? selected_->GetComponent<Selectable>() : nullptr;
    // A control selected by pointer doesn't count as focused, so Space and the arrows don't act on
    // it.
    const bool hasFocus = keyboardFocus_ && focused != nullptr && focused->IsActive();
    Move move = Move::Next;
    switch (event.key) {
        case KeyCode::Tab:
            break;
        case KeyCode::Space:
            if (!hasFocus)
                return false;
            // Repeats of a held Space are taken too, but submit nothing.
            if (!event.repeat)
                submitSelected();
            return true;
        case KeyCode::UpArrow:
            move = Move::Up;
            break;
        case KeyCode::DownArrow:
            move = Move::Down;
            break;
        case KeyCode::LeftArrow:
            move = Move::Left;
            break;
        case KeyCode::RightArrow:
            move = Move::Right;
            break;
        default:
            return false;
    }
    // Without a focus, arrows are left to the onKey listeners if there are any; Tab can begin
    // navigation regardless.
    if (move != Move::Next && !hasFocus && onKey_.listenerCount() > 0)
        return false;
    Selectable* next = FocusNavigation::Find(*this, hasFocus ? focused : nullptr, move);
    if (next != nullptr) {
        SetSelectedGameObject(&next->gameObject());
        // SetSelectedGameObject leaves this flag alone, so it is raised here and stays until the
        // next press.
        keyboardFocus_ = true;
        FocusNavigation::BringIntoView(*next);
    }
    // The key is used up even when no control was found, so onKey doesn't see it.
    return true;
}

void EventSystem::keyUp(KeyCode key) {
    if (key == KeyCode::Escape)
        onBack_.Invoke();
}

void EventSystem::text(const InputEvent& event) {
    ExecuteEvents::Execute<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) {
        if (event.kind == InputEvent::Kind::TextInput)
            h.OnTextInput(event.text);
        else
            h.OnTextComposition(event.text, event.cursor);
    });
}

void EventSystem::deselectIfSelectionChanged(GameObject* pressed) {
    // Compares the nearest object that can be selected, so pressing a child of the selected
    // control keeps the selection, while pressing empty space clears it.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (selectable != selected_.get())
        SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        Debug::LogError("EventSystem: a selection was asked for while the selection was changing");
        return;
    }
    if (selected == selected_.get())
        return;
    // Handlers below may ask for another selection; the flag makes that call fail, which keeps
    // each deselect paired with its select.
    selecting_ = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Switched between the two calls: OnDeselect handlers still find the old object selected,
    // OnSelect handlers the new one.
    selected_ = Ref<GameObject>(selected);
    data.Reset();
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

}  // namespace engine
