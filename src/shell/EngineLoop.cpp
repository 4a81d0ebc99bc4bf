/*
 * Drives the timers and then the event bus once a frame, and tells the engine how soon it must run
 * again.
 */
#include "shell/EngineLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/event/UIEventManager.h"
#include "shell/TimerMgr.h"

using Velkor::Framework::Event::UIEventManager;

void EngineLoop::Update() {
    float dt = engine::Time::deltaTime();
    CustomTimer::TimerMgr::instance().Loop(dt);
    UIEventManager::Instance().OnUpdate(dt);
}

double EngineLoop::SecondsUntilDue() const {
    // HasInstance is asked first so that a mere query does not create the bus.
    if (UIEventManager::HasInstance() && UIEventManager::Instance().HasAsyncEvents())
        return 0;
    // Timers run on scaled time, so the wait is converted to real seconds.
    return engine::Time::RealSecondsFor(CustomTimer::TimerMgr::instance().SecondsToFiring());
}

void EngineLoop::OnApplicationQuit() {
    engine::Application::closed().AddListener([] {
        if (UIEventManager::HasInstance())
            UIEventManager::Instance().CheckEventListener();
    });
}
