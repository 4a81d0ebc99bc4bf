/*
 * Keeps a tick box's on/off value in step with its group, its tick graphic and its listeners.
 * Clicks, submits and the public setters all end in Set, which settles the value with the group
 * first, then fades the tick and raises the event.
 */
#include "engine/ui/Toggle.h"

#include <functional>

#include "engine/core/FieldReader.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

constexpr float kTickFade = 0.1f;

}  // namespace

void Toggle::Deserialize(FieldReader& fields) {
    Selectable::Deserialize(fields);
    // Stored directly, so loading raises no event; OnEnable shows the value.
    fields.Read("isOn", isOn_);
    fields.ReadRef("graphic", graphic);
    fields.ReadRef("group", group_);
    std::function<void()> bound;
    if (fields.ReadAction("onValueChanged", bound))
        onValueChanged_.AddListener([bound = std::move(bound)](bool) { bound(); });
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get())
        g->RegisterToggle(*this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get())
        g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Only an active toggle is registered; an inactive one just stores the group and joins it in
    // OnEnable.
    if (ToggleGroup* old = group_.get(); old != nullptr && IsActive())
        old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
        if (isOn_)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    // Stored before asking the group, so that AnyTogglesOn sees the new value.
    isOn_ = value;
    if (ToggleGroup* g = group_.get(); g != nullptr && IsActive()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            const bool refusedOff = !isOn_;
            // Turning off the last one on is undone here, and the return below skips fade and
            // event. The value must be on before the group turns the others off, so that their own
            // Set calls find one still on.
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
            if (refusedOff)
                return;
        }
    }
    PlayEffect(false);
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* tick = graphic.get())
        tick->CrossFadeColor(Color(1, 1, 1, isOn_ ? 1.0f : 0.0f), instant ? 0 : kTickFade, true,
                             true);
}

void Toggle::InternalToggle() {
    if (IsActive() && IsInteractable())
        setIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    // The hook is raised even if the group then refuses the change. Submits skip it, so
    // InternalToggle repeats the check.
    if (IsActive() && IsInteractable())
        ClickHook::Raise();
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

}  // namespace engine
