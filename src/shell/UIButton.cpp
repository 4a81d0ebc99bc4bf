/*
 * Turns pointer events, submits and frame updates into clicks, double clicks and long presses.
 * OnPointerDown starts the wait for a long press (my_isStartPress); Update ends the wait once the
 * hold time has passed, sets my_longPressTrigger and repeats the event while that flag stays set.
 * SecondsUntilDue works out the next such moment from the same fields, so its conditions must stay
 * in step with Update.
 */
#include "shell/UIButton.h"

#include <utility>

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/PointerEventData.h"

namespace {

// Built on first use and empty until SetClickSoundPlayer runs, which is why callers test it before
// playing.
UIButton::SoundPlayer& soundPlayer() {
    static UIButton::SoundPlayer player;
    return player;
}

void bind(engine::FieldReader& fields, std::string_view key, engine::Event<>& event) {
    std::function<void()> bound;
    if (fields.ReadAction(key, bound))
        event.AddListener(std::move(bound));
}

}  // namespace

void UIButton::SetClickSoundPlayer(SoundPlayer player) {
    soundPlayer() = std::move(player);
    // The engine's own buttons and toggles (mode tabs, popup close buttons)
    // click through the same player.
    engine::ClickHook::Set([] {
        if (const SoundPlayer& play = soundPlayer())
            play(kClickSound);
    });
}

void UIButton::Deserialize(engine::FieldReader& fields) {
    Selectable::Deserialize(fields);
    bind(fields, "onClick", m_OnClick);
    bind(fields, "onLongPress", m_onLongPress);
    bind(fields, "onDoubleClick", m_onDoubleClick);
    fields.Read("longPressTime", my_longPressTime);
    fields.Read("interval", interval);
    fields.Read("everyTapClicks", everyTapClicks);
}

void UIButton::Press() {
    if (IsActive() && IsInteractable())
        m_OnClick.Invoke();
}

void UIButton::OnPointerDown(engine::PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    my_curPointDownTime = engine::Time::time();
    my_isStartPress = true;
    my_longPressTrigger = false;
}

void UIButton::OnPointerUp(engine::PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    my_isStartPress = false;
    my_longPressTrigger = false;
}

void UIButton::OnPointerExit(engine::PointerEventData& eventData) {
    Selectable::OnPointerExit(eventData);
    // A long press already under way keeps repeating until the pointer goes up.
    my_isStartPress = false;
}

void UIButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (const SoundPlayer& play = soundPlayer())
        play(kClickSound);
    if (my_longPressTrigger)
        return;
    // A double tap raises onClick for the first tap and onDoubleClick for the second; a clickCount
    // of 3 raises neither unless everyTapClicks is set.
    if (eventData.clickCount == 1 || everyTapClicks)
        m_OnClick.Invoke();
    else if (eventData.clickCount == 2)
        m_onDoubleClick.Invoke();
}

double UIButton::SecondsUntilDue() const {
    const float now = engine::Time::time();
    if (my_isStartPress && !my_longPressTrigger)
        return engine::Time::RealSecondsFor(my_curPointDownTime + my_longPressTime - now);
    if (my_longPressTrigger)
        return engine::Time::RealSecondsFor(invokeTime + interval - now);
    return kNotDue;
}

void UIButton::Update() {
    const float now = engine::Time::time();
    if (my_isStartPress && !my_longPressTrigger && now > my_curPointDownTime + my_longPressTime) {
        my_longPressTrigger = true;
        my_isStartPress = false;
        // Set before the repeat check below, so with a positive interval the first repeat waits a
        // full interval instead of firing in this same frame.
        invokeTime = now;
        m_onLongPress.Invoke();
    }
    if (my_longPressTrigger && now - invokeTime >= interval) {
        // Counts from now, not from the moment the repeat was due, so a slow frame gives one
        // repeat and no burst to catch up.
        invokeTime = now;
        m_onLongPress.Invoke();
    }
}

void UIButton::OnDisable() {
    my_isStartPress = false;
    my_longPressTrigger = false;
    Selectable::OnDisable();
}

void UIButton::OnSubmit(engine::BaseEventData&) {
    Press();
    // Checked again because a click listener may have switched the button off; the pressed look
    // must not start then.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, true);
    StartCoroutine(OnFinishSubmit());
}

engine::Routine UIButton::OnFinishSubmit() {
    const float fadeTime = colors.fadeDuration;
    float elapsedTime = 0;
    while (elapsedTime < fadeTime) {
        // Unscaled time lets the pressed look end even while game time stands still.
        elapsedTime += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // Reads the state now, since the selection may have changed during the wait.
    DoStateTransition(currentSelectionState(), true);
}
