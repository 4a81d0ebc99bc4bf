/*
 * Switches a behaviour on or off and reports whether it is really active. The flag alone decides
 * nothing for a MonoBehaviour: the engine's lifecycle is told to refresh it, and its own
 * enabledState_ is the answer.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    // Setting the same value again must not trigger another lifecycle refresh.
    if (enabled == enabled_)
        return;
    // Stored first, so enabled() already gives the new value while Refresh runs.
    enabled_ = enabled;
    MonoBehaviour* mono = asMonoBehaviour();
    Engine* engine = Engine::Current();
    if (mono != nullptr && engine != nullptr)
        engine->lifecycle().Refresh(*mono);
}

bool Behaviour::isActiveAndEnabled() const {
    const MonoBehaviour* mono = asMonoBehaviour();
    if (mono != nullptr)
        return mono->enabledState_;
    // Other behaviours have no tracked state, so the answer is computed from the hierarchy.
    return enabled_ && gameObject().activeInHierarchy();
}

}  // namespace engine
