#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class FieldReader;
class Graphic;

// Base of the UI controls: tracks the pointer and the selection and shows its
// state by fading a tint over its target graphic (by default the graphic on
// its own object).
//
// `interactable` and the enabled flag are separate: a non-interactable
// control shows its disabled colour and refuses to act on its own (press,
// submit, selection), but while it is enabled it still receives pointer
// events; a disabled control receives none and shows no tint.
//
// Template fields: "interactable", "transition": "ColorTint" | "None",
// "targetGraphic": path, "normalColor", "highlightedColor", "pressedColor",
// "disabledColor", "colorMultiplier", "fadeDuration".
class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        // Seconds of unscaled time a change of state takes.
        float fadeDuration = 0.1f;
    };

    ColorBlock colors;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    // Turning it off also gives up the selection.
    void setInteractable(bool value);
    bool IsInteractable() const { return interactable_; }
    // Enabled and on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }

    // Makes this the EventSystem's selected object.
    void Select();

    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Deserialize(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows a state: at once, or fading over colors.fadeDuration.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();
    bool IsPressed() const;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine
