#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldReader;
class Toggle;

// Keeps at most one of its enabled toggles on. Toggles join it while they
// are enabled. Unless `allowSwitchOff`, one of them is always on: at start
// the first of them is turned on when none is, and the one that is on cannot
// be turned off by itself.
//
// Template fields: "allowSwitchOff".
class ToggleGroup final : public MonoBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles that are on (at most one after the group has settled).
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Turns every other toggle off, because `toggle` turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    void Deserialize(FieldReader& fields) override;

protected:
    void Start() override;

private:
    void EnsureValidState();

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
