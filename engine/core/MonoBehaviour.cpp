/*
 * Forwards a behaviour's routines and delayed calls to the current engine's schedulers, with
 * itself as owner, and does nothing when no engine is current. Message handlers are kept here, in
 * a list searched by name.
 */
#include "engine/core/MonoBehaviour.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"

namespace engine {

// The lifecycle's list holds raw pointers, so a freed behaviour must not stay in it.
MonoBehaviour::~MonoBehaviour() {
    if (Engine* engine = Engine::Current())
        engine->lifecycle().forget(*this);
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    Engine* engine = Engine::Current();
    // These cases return an empty handle silently; an inactive object is also logged.
    if (engine == nullptr || !routine.valid() || destroyed())
        return {};
    if (!gameObject().activeInHierarchy()) {
        Debug::LogError(
            fmt::format("Coroutine couldn't be started because the game object \"{}\" is inactive",
                        gameObject().path()));
        return {};
    }
    return engine->routines().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(RoutineHandle routine) {
    if (Engine* engine = Engine::Current())
        engine->routines().Stop(*this, routine);
}

void MonoBehaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::Current())
        engine->routines().StopAll(*this);
}

void MonoBehaviour::Invoke(std::function<void()> call, float seconds) {
    if (Engine* engine = Engine::Current())
        engine->invokes().Add(*this, std::move(call), seconds);
}

void MonoBehaviour::CancelInvoke() {
    if (Engine* engine = Engine::Current())
        engine->invokes().CancelAll(*this);
}

// The flags are set by the base Update and LateUpdate, so the answer is 0 until both have run
// once, and stays 0 if an override replaces either without calling it.
double MonoBehaviour::SecondsUntilDue() const {
    return baseUpdate_ && baseLateUpdate_ ? kNotDue : 0.0;
}

void MonoBehaviour::RegisterMessageHandler(std::string method,
                                           std::function<void(std::string_view)> handler) {
    auto it = std::find_if(messageHandlers_.begin(), messageHandlers_.end(),
                           [&](const auto& h) { return h.first == method; });
    if (it != messageHandlers_.end()) {
        // Registering a name again replaces its handler, so names stay unique.
        it->second = std::move(handler);
    } else {
        messageHandlers_.emplace_back(std::move(method), std::move(handler));
    }
}

// The result points into the vector, so it holds only until a new name is registered, which may
// move the storage.
const std::function<void(std::string_view)>* MonoBehaviour::FindMessageHandler(
    std::string_view method) const {
    for (const auto& h : messageHandlers_) {
        if (h.first == method)
            return &h.second;
    }
    return nullptr;
}

}  // namespace engine
