/*
 * Drives the callbacks of behaviours from Awake to OnDestroy. Activation changes walk down the
 * object tree and reach each behaviour through Refresh, which puts it on or takes it off the
 * enabled list that the per-frame passes walk. A behaviour knows its place there by slot_; leaving
 * empties the slot, and compact closes the gaps once no pass is running. Destruction has two
 * steps: marking stops an object's routines and delayed calls at once, and ProcessDestroys later
 * runs the final callbacks and frees it.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TerminateHandler.h"

namespace engine {
namespace {

// OnDestroy that keeps destroying (or creating) objects must not hold the
// frame forever.
constexpr int kMaxDestroyRounds = 64;

// Children are freed only by the destroy phase and scene switches, never
// during the callbacks these snapshots span.
std::vector<GameObject*> childrenOf(const GameObject& object) {
    std::vector<GameObject*> out;
    out.reserve(static_cast<std::size_t>(object.childCount()));
    for (int i = 0; i < object.childCount(); ++i)
        out.push_back(object.GetChild(i));
    return out;
}

}  // namespace

Lifecycle::Lifecycle(Engine& engine) : engine_(engine) {
    TerminateHandler::Install();
}

Lifecycle::~Lifecycle() = default;

void Lifecycle::ComponentAdded(Component& component) {
    if (MonoBehaviour* b = component.asMonoBehaviour())
        Refresh(*b);
}

void Lifecycle::RefreshTree(GameObject& object) {
    // A root counts as having an active parent once a scene holds it, so a detached tree stays
    // inactive.
    const bool parentActive =
        object.parent_ != nullptr ? object.parent_->activeInHierarchy_ : object.scene_ != nullptr;
    propagate(object, parentActive);
}

// Top-down. A callback may flip the same object again; the inner call then
// handles the whole subtree and the outer one stops.
void Lifecycle::propagate(GameObject& object, bool parentActive) {
    const bool now = object.activeSelf_ && parentActive;
    if (now == object.activeInHierarchy_)
        return;
    // Stored before any callback runs, so a nested change compares against the new state.
    object.activeInHierarchy_ = now;
    // Walked by index against the live size, because an Awake may add components and reallocate
    // the vector.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_ != now)
            return;
        if (MonoBehaviour* b = object.components_[i]->asMonoBehaviour())
            Refresh(*b);
    }
    // A snapshot: a callback may move children away (or in, and SetParent
    // then refreshes those itself).
    for (GameObject* child : childrenOf(object)) {
        if (object.activeInHierarchy_ != now)
            return;
        if (child->parent_ == &object)
            propagate(*child, now);
    }
}

// Compares what the behaviour was last told (enabledState_) with what should hold now, and calls
// back only on a difference. Repeated calls are therefore harmless.
void Lifecycle::Refresh(MonoBehaviour& b) {
    GameObject& object = b.gameObject();
    if (!object.activeInHierarchy_) {
        if (b.enabledState_)
            disable(b);
        // Outside the branch above because a disabled behaviour can still have routines: disabling
        // alone does not stop them. Delayed calls survive deactivation and are cancelled only on
        // destruction.
        engine_.routines().StopAll(b);
        return;
    }
    if (b.destroyed())
        return;
    if (!b.awoken_) {
        // Set before the call, so an Awake that leads back into Refresh does not run twice.
        b.awoken_ = true;
        Call(b, "Awake", [&] { b.Awake(); });
        if (!object.activeInHierarchy_ || b.destroyed())
            return;
    }
    // Checked after Awake, which may have changed the enabled flag or already caused a nested
    // Refresh.
    if (b.enabled() && !b.enabledState_) {
        enable(b);
    } else if (!b.enabled() && b.enabledState_) {
        disable(b);
    }
}

void Lifecycle::enable(MonoBehaviour& b) {
    // List, slot and counter are all settled before OnEnable, so a callback that disables the
    // behaviour again finds them consistent.
    b.enabledState_ = true;
    b.slot_ = static_cast<int>(enabled_.size());
    enabled_.push_back(&b);
    if (!b.started_)
        ++unstarted_;
    Call(b, "OnEnable", [&] { b.OnEnable(); });
}

void Lifecycle::disable(MonoBehaviour& b) {
    b.enabledState_ = false;
    // unstarted_ counts enabled behaviours whose Start has not run, so one that leaves early must
    // be taken off.
    if (!b.started_)
        --unstarted_;
    if (b.slot_ >= 0) {
        // Emptied rather than erased: a running pass goes by index, and shifting the entries would
        // make it skip one.
        enabled_[static_cast<std::size_t>(b.slot_)] = nullptr;
        b.slot_ = -1;
        dirty_ = true;
        compact();
    }
    Call(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::RunStarts() {
    // Most frames start nothing: then the enabled list is not walked at all.
    if (unstarted_ == 0)
        return;
    ++passing_;
    // Up to the live size: behaviours enabled by a Start also start this frame.
    for (std::size_t i = 0; i < enabled_.size() && unstarted_ > 0; ++i) {
        MonoBehaviour* b = enabled_[i];
        if (b == nullptr || b->started_ || b->destroyed())
            continue;
        // Set first, so Start runs once in a behaviour's life, however often it is enabled again.
        b->started_ = true;
        --unstarted_;
        Call(*b, "Start", [b] { b->Start(); });
    }
    --passing_;
    compact();
}

void Lifecycle::RunUpdates() {
    ++passing_;
    // The size is fixed here, so behaviours enabled by an Update wait for the next pass.
    const std::size_t count = enabled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = enabled_[i];
        if (b != nullptr && b->started_ && !b->destroyed())
            Call(*b, "Update", [b] { b->Update(); });
    }
    --passing_;
    compact();
}

void Lifecycle::RunLateUpdates() {
    ++passing_;
    const std::size_t count = enabled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = enabled_[i];
        if (b != nullptr && b->started_ && !b->destroyed())
            Call(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    --passing_;
    compact();
}

void Lifecycle::BroadcastPause(bool paused) {
    ++passing_;
    const std::size_t count = enabled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = enabled_[i];
        // Unlike Update, this does not ask for started_: a behaviour still waiting for its Start
        // hears of the pause too.
        if (b != nullptr && !b->destroyed()) {
            Call(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
        }
    }
    --passing_;
    compact();
}

void Lifecycle::BroadcastQuit() {
    ++passing_;
    const std::size_t count = enabled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* b = enabled_[i];
        if (b != nullptr && !b->destroyed())
            Call(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
    --passing_;
    compact();
}

double Lifecycle::SecondsUntilDue() const {
    // Waiting Starts and destroys need a frame at once, whatever the behaviours report.
    if (unstarted_ > 0 || !pendingDestroys_.empty())
        return 0;
    double due = MonoBehaviour::kNotDue;
    for (const MonoBehaviour* b : enabled_) {
        if (b == nullptr || b->destroyed())
            continue;
        due = std::min(due, b->SecondsUntilDue());
        if (due <= 0)
            return 0;
    }
    return due;
}

void Lifecycle::compact() {
    if (passing_ > 0 || !dirty_)
        return;
    // Order is kept and slots are renumbered: with slot 1 of three empty, the entry at 2 moves to
    // 1.
    std::erase(enabled_, nullptr);
    for (std::size_t i = 0; i < enabled_.size(); ++i)
        enabled_[i]->slot_ = static_cast<int>(i);
    dirty_ = false;
}

void Lifecycle::stopOwned(MonoBehaviour& b) {
    engine_.routines().StopAll(b);
    engine_.invokes().CancelAll(b);
}

void Lifecycle::MarkDestroyed(Component& component) {
    if (component.destroyed())
        return;
    component.markDestroyed();
    if (MonoBehaviour* b = component.asMonoBehaviour())
        stopOwned(*b);
    // Queued once, since a repeated request returns above. OnDisable and OnDestroy wait for
    // ProcessDestroys.
    pendingDestroys_.push_back(component.handle());
}

void Lifecycle::MarkDestroyed(GameObject& object) {
    if (object.destroyed())
        return;
    markTree(object);
    // Only the top of the tree is queued; its descendants are freed along with it.
    pendingDestroys_.push_back(object.handle());
}

void Lifecycle::markTree(GameObject& object) {
    object.markDestroyed();
    for (const auto& c : object.components_) {
        if (c->destroyed())
            continue;
        c->markDestroyed();
        if (MonoBehaviour* b = c->asMonoBehaviour())
            stopOwned(*b);
    }
    for (const auto& child : object.children_)
        markTree(*child);
}

void Lifecycle::ProcessDestroys() {
    for (int round = 0; !pendingDestroys_.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            Debug::LogError("OnDestroy keeps destroying objects; the rest are freed next frame");
            return;
        }
        // The swap leaves an empty queue for whatever the callbacks destroy, which the next round
        // handles, so the list being walked never grows.
        destroying_.swap(pendingDestroys_);
        for (const auto& handle : destroying_) {
            Object* target = handle->object;
            if (target == nullptr)
                continue;  // already freed with its parent
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else {
                destroyComponentNow(static_cast<Component&>(*target));
            }
        }
        destroying_.clear();
    }
}

void Lifecycle::DestroyNow(GameObject& object) {
    // Needed for callers that come without marking first, such as DestroyAllRoots.
    markTree(object);
    // The whole tree gets its callbacks before any of it is freed, so an OnDestroy can still reach
    // its parent and children.
    tearDownTree(object);
    std::unique_ptr<GameObject> owned = object.detachFromOwner();
    owned.reset();
}

void Lifecycle::DestroyAllRoots(Scene& scene) {
    for (int round = 0; scene.rootCount() > 0; ++round) {
        if (round == kMaxDestroyRounds) {
            Debug::LogError(
                fmt::format("Objects keep appearing while scene \"{}\" closes; they are dropped",
                            scene.name()));
            break;
        }
        // A copy, because DestroyNow takes roots out of the scene's own list. Roots created by
        // callbacks fall to the next round.
        std::vector<GameObject*> roots;
        for (const auto& r : scene.roots())
            roots.push_back(r.get());
        for (GameObject* root : roots)
            DestroyNow(*root);
    }
    // Does nothing after a normal end; after the round limit it frees the remainder without
    // callbacks.
    DiscardAllRoots(scene);
}

// Stopping routines first frees their frames while the behaviours still exist.
void Lifecycle::DiscardAllRoots(Scene& scene) {
    while (scene.rootCount() > 0) {
        GameObject& root = *scene.roots().front();
        forgetTree(root);
        scene.TakeRoot(root).reset();
    }
}

void Lifecycle::tearDownTree(GameObject& object) {
    // Cleared before the callbacks, so a Refresh during teardown cannot enable anything here
    // again.
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (MonoBehaviour* b = object.components_[i]->asMonoBehaviour())
            tearDown(*b);
    }
    for (GameObject* child : childrenOf(object)) {
        if (child->parent_ == &object)
            tearDownTree(*child);
    }
}

void Lifecycle::tearDown(MonoBehaviour& b) {
    if (b.enabledState_)
        disable(b);
    // Comes after OnDisable so that work begun there is stopped as well.
    stopOwned(b);
    // A behaviour that never had its Awake gets no OnDestroy, and the flag prevents a second one.
    if (b.awoken_ && !b.destroyCalled_) {
        b.destroyCalled_ = true;
        Call(b, "OnDestroy", [&] { b.OnDestroy(); });
    }
}

void Lifecycle::destroyComponentNow(Component& component) {
    if (MonoBehaviour* b = component.asMonoBehaviour())
        tearDown(*b);
    auto& list = component.gameObject().components_;
    // Looked up only after teardown, since OnDestroy may have changed the list.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end())
        list.erase(it);
}

void Lifecycle::forgetTree(GameObject& object) {
    for (const auto& c : object.components_) {
        if (MonoBehaviour* b = c->asMonoBehaviour())
            forget(*b);
    }
    for (const auto& child : object.children_)
        forgetTree(*child);
}

void Lifecycle::forget(MonoBehaviour& b) {
    // Left uncorrected, the count would stay above zero and SecondsUntilDue would report 0
    // forever.
    if (b.enabledState_ && !b.started_)
        --unstarted_;
    if (b.slot_ >= 0) {
        enabled_[static_cast<std::size_t>(b.slot_)] = nullptr;
        b.slot_ = -1;
        // No compact here: the gaps of a whole tree are closed together by a later one.
        dirty_ = true;
    }
    b.enabledState_ = false;
    stopOwned(b);
}

void Lifecycle::ReportError(const Component& component, std::string_view callback,
                            const std::exception_ptr& error) noexcept {
    // Reporting runs inside the handler that caught the error: nothing may
    // leave it, or the frame would end here after all.
    try {
        const std::string where =
            fmt::format("  at {}.{} (object \"{}\")", ComponentRegistry::TypeName(component),
                        callback, component.gameObject().path());
        EngineLog::ReportUncaught(error, where);
    } catch (...) {
        std::fputs("[exception] an exception could not be reported\n", stderr);
    }
}

}  // namespace engine
