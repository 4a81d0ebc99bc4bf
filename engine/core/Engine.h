#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameClock.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MessageQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/TemplateCache.h"

namespace engine {

class GameObject;
class Scene;

// Owns the world: the active scene and the scene of objects kept across loads,
// the clocks, parsed templates, routines, delayed calls, the message queue and
// the pending destroys. One engine exists at a time; Engine::Current() is it,
// and the static fronts (Time, SceneManager, Resources, Application,
// GameObject::Find) work on it.
//
// One frame, Step(dt), runs these phases in order:
//   1. clocks advance by dt (scaled by the time scale);
//   2. messages posted with SendMessage are delivered;
//   3. the pending scene switch is applied (see SceneManager);
//   4. Start for behaviours enabled since the last Start phase;
//   5. Update;
//   6. routines waiting for NextFrame, seconds, WaitUntil or an operation;
//   7. Invoke calls that are due;
//   8. LateUpdate;
//   9. routines waiting for WaitForEndOfFrame;
//  10. destroyed objects get OnDisable/OnDestroy and are freed;
// then, when a quit was requested, the quit is carried out (NotifyQuit).
// A frame in which nothing changes does not allocate.
class Engine {
public:
    Engine();
    // Destroys every object (OnDisable/OnDestroy), then raises closed.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Step(float deltaTime);

    // Calls OnApplicationPause(paused) on enabled behaviours and raises
    // Application::focusChanged(!paused); nothing when the state is unchanged.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void RequestQuit() { quitRequested_ = true; }
    // Safe inside a signal handler: the running engine quits after its next
    // frame as if Application::Quit had been called (how a terminal hang-up
    // or a termination request ends the game cleanly).
    static void RequestQuitFromSignal();
    bool quitRequested() const { return quitRequested_; }
    // Once: OnApplicationQuit on enabled behaviours, then Application::quitting.
    void NotifyQuit();
    bool hasQuit() const { return quitNotified_; }

    // Real seconds from the end of this frame until the engine next has
    // something to do by itself: the soonest timer, delayed call, routine
    // wait or behaviour due (MonoBehaviour::SecondsUntilDue); 0 for the next
    // frame (a message, a scene switch, a quit or a Start waiting); infinite
    // when only input can change anything. A loop may sleep until then.
    double SecondsUntilDue();

    // Queues a text for the message handler `method` of the active root
    // object named `objectName`; delivered in phase 2 of the next frame. Any
    // thread; dropped with a warning when no engine runs.
    static void SendMessage(std::string_view objectName, std::string_view method,
                            std::string_view text);

    Scene& activeScene() { return *activeScene_; }
    Scene& dontDestroyScene() { return *keptScene_; }

    // The engine's parts, for the engine's own classes.
    FrameClock& clock() { return clock_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    TemplateCache& templates() { return templates_; }
    SceneLoader& scenes() { return sceneLoader_; }
    MessageQueue& messages() { return messages_; }
    Event<>& quittingEvent() { return quitting_; }
    Event<>& closedEvent() { return closed_; }
    Event<bool>& focusChangedEvent() { return focusChanged_; }
    Event<>& sceneSwitchingEvent() { return sceneSwitching_; }

    // Replaces the active scene by one made of these detached roots.
    void ActivateScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);

private:
    void deliverMessages();
    void deliver(const MessageQueue::Message& message);
    void destroyEverything();

    FrameClock clock_;
    MessageQueue messages_;
    std::vector<MessageQueue::Message> inbox_;
    TemplateCache templates_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    Lifecycle lifecycle_;
    SceneLoader sceneLoader_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    Event<> quitting_;
    Event<> closed_;
    Event<bool> focusChanged_;
    Event<> sceneSwitching_;
    bool inStep_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

}  // namespace engine
