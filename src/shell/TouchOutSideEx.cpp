/*
 * Watches the UI selection and reports once when it leaves a panel. Awake records the panel's
 * objects, selects the panel and starts a repeating timer that calls Check. Check compares the
 * selection with that record, and OnDestroy stops the timer.
 */
#include "shell/TouchOutSideEx.h"

#include "engine/ui/EventSystem.h"
#include "shell/TimerMgr.h"

void TouchOutSideEx::Awake() {
    Collect(gameObject());
    engine::EventSystem::EnsureCurrent().SetSelectedGameObject(&gameObject());
    _timer = CustomTimer::TimerMgr::instance().CreateTimerAndStart(
        kCheckInterval, 0, [self = engine::Ref<TouchOutSideEx>(this)] {
            // A timer pass already under way still steps a timer that was just stopped, so the
            // component may be gone by now.
            if (self)
                self->Check();
        });
}

void TouchOutSideEx::OnDestroy() {
    if (_timer)
        _timer->Stop();
}

void TouchOutSideEx::Collect(engine::GameObject& object) {
    _allTransform.emplace_back(object);
    // Awake walks the tree once, so children added to the panel later count as outside.
    for (int i = 0; i < object.childCount(); ++i) {
        if (engine::GameObject* child = object.GetChild(i))
            Collect(*child);
    }
}

bool TouchOutSideEx::IsInside(const engine::GameObject* object) const {
    // An empty selection counts as outside.
    if (object == nullptr)
        return false;
    for (const auto& member : _allTransform) {
        if (member.get() == object)
            return true;
    }
    return false;
}

void TouchOutSideEx::Check() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (IsInside(events != nullptr ? events->currentSelectedGameObject() : nullptr))
        return;
    // Stopped first: the callback may close the panel or open another.
    _timer->Stop();
    if (OutSideCallback)
        OutSideCallback();
}
