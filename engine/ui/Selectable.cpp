/*
 * Pointer and selection handlers record what happened in three flags, currentSelectionState()
 * reduces those flags and interactable_ to one state, and DoStateTransition() fades the target
 * graphic to that state's colour. A handler must set its flag before it asks for the new state,
 * because the state is worked out afresh and not stored. Fades run only while the control is
 * active. OnEnable() therefore applies the current state at once, and OnDisable() clears the flags
 * and the tint.
 */
#include "engine/ui/Selectable.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

namespace engine {
namespace {

// Alpha is scaled along with the colour: a disabled alpha of 0.5 with a multiplier of 0.5 ends at
// 0.25. Nothing is clamped here.
Color scaled(Color c, float multiplier) {
    return {c.r * multiplier, c.g * multiplier, c.b * multiplier, c.a * multiplier};
}

}  // namespace

void Selectable::Deserialize(FieldReader& fields) {
    fields.Read("interactable", interactable_);
    std::string mode;
    if (fields.Read("transition", mode)) {
        if (mode == "None")
            transition = Transition::None;
        else if (mode == "ColorTint")
            transition = Transition::ColorTint;
        else
            fields.Fail("field \"transition\" must be \"ColorTint\" or \"None\"");
    }
    fields.ReadRef("targetGraphic", targetGraphic);
    UiFields::Read(fields, "normalColor", colors.normalColor);
    UiFields::Read(fields, "highlightedColor", colors.highlightedColor);
    UiFields::Read(fields, "pressedColor", colors.pressedColor);
    UiFields::Read(fields, "disabledColor", colors.disabledColor);
    fields.Read("colorMultiplier", colors.colorMultiplier);
    // The sign is checked only when the key was read, so the default duration is not tested. Zero
    // is allowed and makes each change immediate.
    if (fields.Read("fadeDuration", colors.fadeDuration) && colors.fadeDuration < 0)
        fields.Fail("field \"fadeDuration\" must not be negative");
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    // A disabled control gets no exit, up or deselect events, so flags left set here would make it
    // come back highlighted or pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    if (transition == Transition::ColorTint && targetGraphic)
        targetGraphic->CrossFadeColor(Color::White(), 0, true, true);
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value)
        return;
    interactable_ = value;
    EventSystem* events = EventSystem::current();
    // interactable_ is already false at this point, so an OnDeselect() raised by giving up the
    // selection works out Disabled and not Normal.
    if (!interactable_ && events != nullptr && events->currentSelectedGameObject() == &gameObject())
        events->SetSelectedGameObject(nullptr);
    // While inactive only the flag changes; OnEnable() shows the matching colour later.
    if (IsActive())
        DoStateTransition(currentSelectionState(), false);
}

void Selectable::Select() {
    EventSystem* events = EventSystem::current();
    if (events != nullptr && IsInteractable())
        events->SetSelectedGameObject(&gameObject());
}

// The order of the tests is the priority: Disabled beats Pressed, which beats Highlighted. A
// selected control that is held with the pointer dragged off it is Highlighted, since IsPressed()
// needs the pointer inside, and it turns Pressed again if the pointer comes back before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!interactable_)
        return SelectionState::Disabled;
    if (IsPressed())
        return SelectionState::Pressed;
    if (hasSelection_ || pointerInside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
    return IsActive() && pointerInside_ && pointerDown_;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Controls made in code may get their graphic after they woke.
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    // With no transition or no graphic the state has nothing to show, and the flags stay correct
    // regardless.
    if (transition != Transition::ColorTint || !targetGraphic)
        return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    targetGraphic->CrossFadeColor(scaled(tint, colors.colorMultiplier),
                                  instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (IsActive())
        DoStateTransition(currentSelectionState(), false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable())
        Select();
    // Set even when the control is not interactable, so making it interactable during a press
    // shows Pressed straight away.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

}  // namespace engine
