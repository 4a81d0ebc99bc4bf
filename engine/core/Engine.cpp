/*
 * Drives one world: Step advances the clock and runs the frame's phases in a fixed order, leaving
 * most of the work to the lifecycle, the schedulers and the scene loader. Messages and quit
 * signals can arrive outside the main thread's normal flow, so they are only recorded on arrival,
 * as a queue entry or a flag, and acted on in a later Step. Teardown runs in the destructor while
 * this engine is still the current one, so dying objects can still reach it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoopWake.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Guards the current engine against other threads posting messages while it
// is being made or destroyed. The main thread reads it without the lock: it
// is the only writer.
std::mutex currentMutex;
Engine* current = nullptr;

constexpr const char* kKeptSceneName = "DontDestroyOnLoad";

}  // namespace

Engine::Engine()
    : routines_(*this),
      invokes_(*this),
      lifecycle_(*this),
      sceneLoader_(*this),
      activeScene_(std::make_unique<Scene>("")),
      keptScene_(std::make_unique<Scene>(kKeptSceneName)) {
    std::lock_guard lock(currentMutex);
    // Throwing here skips the destructor, so the engine already running stays current.
    if (current != nullptr)
        throw std::logic_error("only one engine may run at a time");
    current = this;
}

Engine::~Engine() {
    // Runs without the lock: an OnDestroy that calls SendMessage takes currentMutex itself and
    // would deadlock if it were held here.
    destroyEverything();
    closed_.Invoke();
    std::lock_guard lock(currentMutex);
    current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

// Callbacks of the dying objects may still make objects, in either scene;
// the last round frees without callbacks.
void Engine::destroyEverything() {
    sceneLoader_.Clear();
    // The fixed count ends the teardown even when every OnDestroy makes another object.
    for (int round = 0; round < 4; ++round) {
        lifecycle_.ProcessDestroys();
        lifecycle_.DestroyAllRoots(*activeScene_);
        lifecycle_.DestroyAllRoots(*keptScene_);
    }
    lifecycle_.DiscardAllRoots(*activeScene_);
    lifecycle_.DiscardAllRoots(*keptScene_);
    lifecycle_.ProcessDestroys();
}

namespace {
// Belongs to the process, not to an engine: a signal that comes while none runs is taken by the
// next engine's first Step.
std::atomic<bool> g_quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
}  // namespace

void Engine::RequestQuitFromSignal() {
    g_quitSignalled.store(true, std::memory_order_relaxed);
    LoopWake::FromSignal();
}

void Engine::Step(float deltaTime) {
    if (inStep_) {
        Debug::LogError("Engine::Step called from inside a frame is ignored");
        return;
    }
    // Reading and clearing in one operation loses no signal: one that lands later in this frame
    // stays set for the next Step.
    if (g_quitSignalled.exchange(false, std::memory_order_relaxed)) {
        Debug::Log("Quit requested by a signal");
        quitRequested_ = true;
    }
    inStep_ = true;
    clock_.Advance(deltaTime);
    deliverMessages();
    sceneLoader_.ApplyPending();
    lifecycle_.RunStarts();
    lifecycle_.RunUpdates();
    routines_.ResumeWaiting();
    invokes_.Run();
    lifecycle_.RunLateUpdates();
    routines_.ResumeEndOfFrame();
    lifecycle_.ProcessDestroys();
    inStep_ = false;
    // The request stays set, so this runs after every later Step too; quitNotified_ makes the
    // repeats do nothing.
    if (quitRequested_)
        NotifyQuit();
}

double Engine::SecondsUntilDue() {
    if (quitRequested_ || g_quitSignalled.load(std::memory_order_relaxed) || !messages_.empty() ||
        sceneLoader_.pending())
        return 0;
    // The soonest of the three wins: 2.0, 0.5 and infinity give 0.5.
    double due = lifecycle_.SecondsUntilDue();
    due = std::min(due, routines_.SecondsUntilDue());
    return std::min(due, invokes_.SecondsUntilDue());
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    // Set before the callbacks, so one that asks for the same state again returns at once instead
    // of recursing.
    paused_ = paused;
    lifecycle_.BroadcastPause(paused);
    focusChanged_.Invoke(!paused);
}

void Engine::NotifyQuit() {
    if (quitNotified_)
        return;
    quitRequested_ = true;
    quitNotified_ = true;
    lifecycle_.BroadcastQuit();
    quitting_.Invoke();
}

void Engine::SendMessage(std::string_view objectName, std::string_view method,
                         std::string_view text) {
    // Held through Post, so the destructor cannot get past its own lock and free the queue in
    // between.
    std::lock_guard lock(currentMutex);
    if (current == nullptr) {
        Debug::LogWarning(fmt::format(
            "SendMessage(\"{}\", \"{}\") without a running engine is dropped", objectName, method));
        return;
    }
    current->messages_.Post(objectName, method, text);
}

void Engine::deliverMessages() {
    messages_.TakeAll(inbox_);
    for (const MessageQueue::Message& message : inbox_)
        deliver(message);
    // Keeps the capacity, so later frames can reuse the buffer without allocating.
    inbox_.clear();
}

// Only the first match receives the text, the active scene before the kept one; every live
// behaviour on it with a handler of that name is called.
void Engine::deliver(const MessageQueue::Message& message) {
    GameObject* receiver = nullptr;
    for (Scene* scene : {activeScene_.get(), keptScene_.get()}) {
        for (const auto& root : scene->roots()) {
            if (!root->destroyed() && root->activeInHierarchy() &&
                root->name() == message.objectName) {
                receiver = root.get();
                break;
            }
        }
        if (receiver != nullptr)
            break;
    }
    if (receiver == nullptr) {
        Debug::LogWarning(fmt::format("SendMessage: no active object \"{}\" for \"{}\"",
                                      message.objectName, message.method));
        return;
    }
    bool handled = false;
    // By index: a handler may add components.
    for (std::size_t i = 0; i < receiver->components().size(); ++i) {
        Component& component = *receiver->components()[i];
        MonoBehaviour* behaviour = component.asMonoBehaviour();
        if (behaviour == nullptr || behaviour->destroyed())
            continue;
        const auto* handler = behaviour->FindMessageHandler(message.method);
        if (handler == nullptr)
            continue;
        handled = true;
        // A copy, so the callable outlives any change the handler makes to where it is stored.
        const auto call = *handler;
        Lifecycle::Call(*behaviour, message.method, [&] { call(message.text); });
    }
    if (!handled) {
        Debug::LogWarning(fmt::format("SendMessage: \"{}\" has no receiver for \"{}\"",
                                      message.objectName, message.method));
    }
}

void Engine::ActivateScene(const std::string& name,
                           std::vector<std::unique_ptr<GameObject>> roots) {
    // Callbacks run here still see the old scene as active; the next line frees it, so no Scene
    // reference may be kept across a switch.
    lifecycle_.DestroyAllRoots(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    for (auto& root : roots)
        activeScene_->AddRoot(std::move(root));
}

}  // namespace engine
