/*
 * Turns pointer clicks and submits into onClick listeners' calls; both routes end in Press, which
 * checks that the button is active and interactable.
 */
#include "engine/ui/Button.h"

#include <functional>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/ClickHook.h"

namespace engine {

void Button::Deserialize(FieldReader& fields) {
    Selectable::Deserialize(fields);
    std::function<void()> bound;
    if (fields.ReadAction("onClick", bound))
        onClick_.AddListener(std::move(bound));
}

void Button::Press() {
    if (IsActive() && IsInteractable())
        onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActive() && IsInteractable())
        ClickHook::Raise();
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because a listener run by Press may have switched the button off.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, true);
    StartCoroutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    // Read once, so a flash keeps its length; at 0 the loop is skipped.
    const float fadeTime = colors.fadeDuration;
    float elapsed = 0;
    while (elapsed < fadeTime) {
        elapsed += Time::unscaledDeltaTime();
        co_await NextFrame{};
    }
    DoStateTransition(currentSelectionState(), true);
}

}  // namespace engine
