#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "shell/Timer.h"

// Put on a panel: selects the panel when created, then every 0.1 s checks
// whether the UI's selection is still the panel or something below it. The
// first time it is not, OutSideCallback is called (when set) and checking
// stops. A press on anything that is not a selectable control clears the
// selection, so a press outside the panel's controls counts as leaving it.
class TouchOutSideEx : public engine::MonoBehaviour {
public:
    static constexpr float kCheckInterval = 0.1f;

    // Set by whoever adds the component.
    std::function<void()> OutSideCallback;

    const std::vector<engine::Ref<engine::GameObject>>& allTransform() const {
        return _allTransform;
    }
    bool checking() const { return _timer != nullptr && _timer->IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Check();
    bool IsInside(const engine::GameObject* object) const;
    void Collect(engine::GameObject& object);

    std::vector<engine::Ref<engine::GameObject>> _allTransform;
    std::shared_ptr<CustomTimer::Timer> _timer;
};
