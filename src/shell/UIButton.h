#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

// The game's button, used on every screen in place of the engine's: plays
// the click sound on every click it receives and offers click, double click
// and a long press that repeats while held.
//
// The `interactable` flag alone changes the look and blocks Press and submit,
// not pointer clicks; a disabled button gets no pointer events at all. The
// EventSystem delivers the click of a release before its pointer-up, so a
// press that became a long press ends without a click (the sound still plays).
//
// Template fields: those of Selectable, "onClick", "onLongPress",
// "onDoubleClick" (bindings or lists), "longPressTime", "interval",
// "everyTapClicks".
class UIButton : public engine::Selectable,
                 public engine::IPointerClickHandler,
                 public engine::ISubmitHandler {
public:
    static constexpr const char* kClickSound = "Sounds/1007";

    // How the click sound reaches the sound manager; set once at start-up.
    // The engine's stock Button and Toggle play it through the same player.
    using SoundPlayer = std::function<void(const std::string& soundPath)>;
    static void SetClickSoundPlayer(SoundPlayer player);

    engine::Event<> m_OnClick;
    engine::Event<> m_onLongPress;
    engine::Event<> m_onDoubleClick;
    bool my_isStartPress = false;
    float my_curPointDownTime = 0;  // game time of the press, seconds
    float my_longPressTime = 0.1f;  // hold time before a long press, seconds
    bool my_longPressTrigger = false;
    float invokeTime = 0;   // game time of the latest long-press event
    float interval = 0.1f;  // repeat interval of long-press events, seconds
    // Every tap is a click, however quick the taps come (a keypad's keys):
    // no double click is raised then.
    bool everyTapClicks = false;

    engine::Event<>& onClick() { return m_OnClick; }
    // Adds `action` to the button's clicks; nothing when the button is missing.
    static void AddClick(const engine::Ref<UIButton>& button, std::function<void()> action) {
        if (UIButton* b = button.get())
            b->onClick().AddListener(std::move(action));
    }
    engine::Event<>& onLongPress() { return m_onLongPress; }
    engine::Event<>& OnDoubleClick() { return m_onDoubleClick; }

    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;

    void Deserialize(engine::FieldReader& fields) override;

    // While held: the long press, then its repeats.
    double SecondsUntilDue() const override;

protected:
    void Update() override;
    // A press cannot end while the button is off (it gets no pointer-up), so
    // it ends here; otherwise a re-enabled button would go on long-pressing.
    void OnDisable() override;

private:
    engine::Routine OnFinishSubmit();
};
