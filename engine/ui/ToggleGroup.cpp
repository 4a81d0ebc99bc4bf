/*
 * Holds references to the registered toggles and enforces the limit of one on. Toggle::Set() calls
 * in through NotifyToggleOn(), which switches the others off directly, and EnsureValidState()
 * settles the starting values once from Start(). Registration order matters, since the earliest
 * toggle is the one chosen when the group has to pick.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Deserialize(FieldReader& fields) {
    fields.Read("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == &toggle)
            return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn())
            on.push_back(t.get());
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: turning others off may make them leave or join.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        Toggle* other = t.get();
        if (other == nullptr || other == &toggle || !other->isOn())
            continue;
        // Set directly and not through Set(), so the group is not entered again for each toggle
        // switched off. The value and the fade come before the event, so listeners already see it
        // off.
        other->isOn_ = false;
        other->PlayEffect(false);
        if (notify)
            other->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool oldAllow = allowSwitchOff;
    // Without this, Set(false) on the last toggle still on would be refused and turn it back on.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (Toggle* toggle = t.get())
            toggle->Set(false, notify);
    }
    allowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, so front() below is a live toggle.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (toggles_.empty())
        return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff)
            toggles_.front()->setIsOn(true);
        return;
    }
    // The first one on in registration order stays on, and the others raise their change events.
    if (on.size() > 1)
        NotifyToggleOn(*on.front());
}

}  // namespace engine
