#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

// Base of scripted components. The engine calls, in this order:
//   Awake        once, when the object is first active in the hierarchy
//                (for template objects: after the whole template is built);
//   OnEnable     right after Awake and whenever it becomes enabled and active;
//   Start        once, in the Start phase of the first frame in which it is
//                enabled (so before its first Update);
//   Update, LateUpdate  every frame while enabled and active, once started;
//   OnDisable    when disabled or deactivated, and before OnDestroy;
//   OnDestroy    when it is destroyed, if Awake ran.
// OnApplicationPause and OnApplicationQuit reach enabled behaviours on active
// objects. An exception out of any callback is logged as an Exception line
// and the frame goes on.
class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour() = default;
    ~MonoBehaviour() override;

    MonoBehaviour* asMonoBehaviour() override { return this; }
    const MonoBehaviour* asMonoBehaviour() const override { return this; }

    // Runs the routine now up to its first wait; it then belongs to this
    // behaviour. Refused (logged) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

    // Calls `call` once `seconds` of scaled time have passed (in the Invoke
    // phase of that frame). Pending calls survive deactivation and are
    // dropped when this behaviour is destroyed.
    void Invoke(std::function<void()> call, float seconds);
    void CancelInvoke();
    bool IsInvoking() const { return invokeCount_ > 0; }

    // Receives text messages addressed to this object's name with
    // Engine::SendMessage(objectName, method, text).
    void RegisterMessageHandler(std::string method, std::function<void(std::string_view)> handler);
    const std::function<void(std::string_view)>* FindMessageHandler(std::string_view method) const;

    // Never due by itself: only input, a message or another due moment steps it.
    static constexpr double kNotDue = std::numeric_limits<double>::infinity();
    // How long, in real (unscaled) seconds from now, until this behaviour's
    // Update or LateUpdate next has something to do by itself; asked at the
    // end of a frame by a loop that would sleep until then. 0 means every
    // frame, the answer for any behaviour that overrides Update or LateUpdate
    // and does not answer here itself; kNotDue, that a frame is needed only
    // when something else changes (its Update then runs in that frame). A
    // class that overrides Update or LateUpdate of a base that answers here
    // answers for itself too.
    virtual double SecondsUntilDue() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own no-ops note that they ran: a behaviour whose Update
    // and LateUpdate are these needs no frame of its own.
    virtual void Update() { baseUpdate_ = true; }
    virtual void LateUpdate() { baseLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Lifecycle;
    friend class Behaviour;
    friend class RoutineScheduler;
    friend class InvokeScheduler;

    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable not yet
    bool started_ = false;
    bool destroyCalled_ = false;
    bool baseUpdate_ = false;
    bool baseLateUpdate_ = false;
    int slot_ = -1;  // index in the engine's list of enabled behaviours
    int routineCount_ = 0;
    int invokeCount_ = 0;
    std::vector<std::pair<std::string, std::function<void(std::string_view)>>> messageHandlers_;
};

}  // namespace engine
