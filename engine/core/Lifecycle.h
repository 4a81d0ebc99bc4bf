#pragma once

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;
class MonoBehaviour;
class Scene;
struct ObjectHandle;

// Drives the callbacks of behaviours: activation, enabling, the per-frame
// passes and destruction. Keeps the list of enabled behaviours on active
// objects, in the order they were enabled; the frame passes walk it without
// copying, so behaviours may be enabled, disabled or destroyed meanwhile.
class Lifecycle {
public:
    explicit Lifecycle(Engine& engine);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    void ComponentAdded(Component& component);
    // After the active flag, parent or scene of `object` changed.
    void RefreshTree(GameObject& object);
    // After the enabled flag of `behaviour` changed.
    void Refresh(MonoBehaviour& behaviour);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // The soonest SecondsUntilDue of the enabled behaviours, 0 while one
    // waits for its Start or something waits to be destroyed.
    double SecondsUntilDue() const;

    // Destroy(): marks now, frees in ProcessDestroys.
    void MarkDestroyed(Component& component);
    void MarkDestroyed(GameObject& object);
    void ProcessDestroys();
    // OnDisable/OnDestroy for the whole tree, then frees it.
    void DestroyNow(GameObject& object);
    void DestroyAllRoots(Scene& scene);
    // Frees every root without callbacks, stopping routines first.
    void DiscardAllRoots(Scene& scene);

    // Reports what a callback of `component` threw as an uncaught exception
    // (EngineLog::ReportUncaught), naming the callback and the object.
    static void ReportError(const Component& component, std::string_view callback,
                            const std::exception_ptr& error) noexcept;

    // Runs one callback of `component`: Awake to OnDestroy, a message, a
    // delayed call, a routine's wait condition. An exception out of it is
    // reported and swallowed, so the frame goes on; every catch of the
    // engine's callbacks is this one (routines report what they let out
    // through ReportError as they end).
    template <class F>
    static void Call(const Component& component, std::string_view callback, F&& run) {
        try {
            run();
        } catch (...) {
            ReportError(component, callback, std::current_exception());
        }
    }

private:
    void propagate(GameObject& object, bool parentActive);
    void enable(MonoBehaviour& behaviour);
    void disable(MonoBehaviour& behaviour);
    void stopOwned(MonoBehaviour& behaviour);
    void markTree(GameObject& object);
    void tearDown(MonoBehaviour& behaviour);
    void tearDownTree(GameObject& object);
    void destroyComponentNow(Component& component);
    void compact();

    friend class MonoBehaviour;
    void forget(MonoBehaviour& behaviour);
    void forgetTree(GameObject& object);

    Engine& engine_;
    std::vector<MonoBehaviour*> enabled_;
    // Enabled behaviours whose Start has not run yet.
    std::size_t unstarted_ = 0;
    int passing_ = 0;
    bool dirty_ = false;
    std::vector<std::shared_ptr<ObjectHandle>> pendingDestroys_;
    std::vector<std::shared_ptr<ObjectHandle>> destroying_;
};

}  // namespace engine
