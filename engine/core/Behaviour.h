#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched off without removing it.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Disabling calls OnDisable (when it was enabled on an active object) and
    // stops Update; routines keep running, as they belong to the object.
    void setEnabled(bool enabled);

    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const;

private:
    bool enabled_ = true;
};

}  // namespace engine
