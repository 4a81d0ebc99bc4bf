/*
 * Delivers events to the listeners registered under an integer id, synchronously and in slot
 * order. Events handed over by another thread wait in a fixed ring until OnUpdate drains them
 * through the same RaiseUIEvent. The ids being raised are kept in m_raisingSet, which stops an
 * event from raising itself again from inside its own listeners.
 */
#include "framework/event/UIEventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "diagnostics/VKLog.h"
#include "engine/core/EngineLog.h"
#include "engine/core/LoopWake.h"
#include "framework/event/ThreadSafePoolClass.h"

namespace Velkor::Framework::Event {

namespace {
using AsyncEventPool = ThreadSafePoolClass<AsyncEvent>;

// Deep enough for any nesting of raises seen in practice.
constexpr std::size_t kRaisingSetReserve = 16;
}  // namespace

UIEventManager::UIEventManager() {
    m_raisingSet.reserve(kRaisingSetReserve);
}

void UIEventManager::Init() {
    m_dicUIEventListeners.clear();
}

void UIEventManager::Dispose() {
    // Held in a local so that whatever ForgetInstance returns lives until Clear has finished.
    const auto forgotten = ForgetInstance();
    Clear();
}

// Touches subscriptions only: events waiting in the async ring stay there, and a raise under way
// goes on with the list it holds.
void UIEventManager::Clear() {
    m_dicUIEventListeners.clear();
}

void UIEventManager::AddEventListener(std::int32_t eventType, const UIEventListener& listener) {
    auto found = m_dicUIEventListeners.find(eventType);
    if (found == m_dicUIEventListeners.end()) {
        found = m_dicUIEventListeners.emplace(eventType, std::make_shared<ListenerList>()).first;
    }
    found->second->Add(listener);
}

// A list that becomes empty stays in the map, ready for the next subscriber of that id.
void UIEventManager::RemoveEventListener(std::int32_t eventType, const UIEventListener& listener) {
    const auto found = m_dicUIEventListeners.find(eventType);
    if (found != m_dicUIEventListeners.end())
        found->second->Remove(listener);
}

void UIEventManager::RaiseUIEvent(std::int32_t eventType, UIEventParam param) {
    // The nested raise is dropped, not postponed. A listener of 1000 may raise 1003, but raising
    // 1000 again, even through 1003, ends here.
    if (IsRaising(eventType)) {
        VKLog::ErrorFormat("循环发送事件{0}", eventType);
        return;
    }
    const auto found = m_dicUIEventListeners.find(eventType);
    if (found == m_dicUIEventListeners.end())
        return;
    // Shares ownership of the list, because a listener may call Clear and drop the map's reference
    // in the middle of the loop.
    const std::shared_ptr<ListenerList> listeners = found->second;

    m_raisingSet.push_back(eventType);
    // EndIndex and the slot are read afresh at every step: listeners may add
    // and remove listeners of this id, and an add may replace the buffer.
    for (std::int32_t i = 0; i < listeners->EndIndex(); ++i) {
        // A copy, so the listener being called stays intact while its own call changes the list.
        const UIEventListener listener = listeners->Slot(i);
        if (listener.IsEmpty())
            continue;
        CallListener(eventType, listener, param);
    }
    // The guard above lets an id in only once, so this removes exactly the entry pushed by this
    // raise.
    m_raisingSet.erase(std::find(m_raisingSet.begin(), m_raisingSet.end(), eventType));
}

void UIEventManager::CallListener(std::int32_t eventType, const UIEventListener& listener,
                                  UIEventParam param) {
    // One throwing listener must not keep the rest from running, nor skip the erase in
    // RaiseUIEvent, which would leave the id blocked for later raises.
    try {
        listener(param);
    } catch (const std::exception& e) {
        VKLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", eventType, e.what());
    } catch (...) {
        VKLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", eventType,
                           "unknown exception");
    }
}

bool UIEventManager::IsRaising(std::int32_t eventType) const {
    return std::find(m_raisingSet.begin(), m_raisingSet.end(), eventType) != m_raisingSet.end();
}

// Passes no keepAlive and drops the result, so the payload must outlive the drain and a refused
// event shows only in the log.
void UIEventManager::RaiseAsyncEvent(std::int32_t eventType, UIEventParam param) {
    TryRaiseAsyncEvent(eventType, param);
}

bool UIEventManager::TryRaiseAsyncEvent(std::int32_t eventType, UIEventParam param,
                                        std::shared_ptr<void> keepAlive) {
    std::unique_ptr<AsyncEvent> item = AsyncEventPool::AutoCreate();
    item->eventType = eventType;
    item->param = param;
    item->keepAlive = std::move(keepAlive);
    using Result = decltype(_asyncQueue)::EnqueueResult;
    // Moves the record out of item only when it is stored; on refusal item still owns it.
    const Result result = _asyncQueue.Enqueue(item);
    if (result == Result::Stored) {
        engine::LoopWake::Wake();
        return true;
    }

    if (result == Result::Full)
        engine::Debug::LogError(fmt::format("Not Free Slot For Event {0}", eventType));
    else
        engine::Debug::LogError(fmt::format(
            "Event {0} lost: a second producer was handing an event over at the same time",
            eventType));
    // Clearing the refused record also releases its keepAlive reference.
    AsyncEventPool::Recycle(std::move(item));
    return false;
}

void UIEventManager::OnUpdate(float /*elapseTime*/) {
    // The count is read again each time, so events that arrive during the drain are handled in the
    // same pass.
    while (_asyncQueue.Count() > 0) {
        std::unique_ptr<AsyncEvent> item;
        if (_asyncQueue.TryDequeue(item))
            RaiseUIEvent(item->eventType, item->param);
        // Must follow the raise, as recycling resets keepAlive and may free the payload the
        // listeners were reading.
        AsyncEventPool::Recycle(std::move(item));
    }
}

void UIEventManager::CheckEventListener() {
    for (const auto& [eventType, listeners] : m_dicUIEventListeners) {
        for (std::int32_t i = 0; i < listeners->EndIndex(); ++i) {
            // A reference is enough here, since no listener runs that could change the list.
            const UIEventListener& listener = listeners->Slot(i);
            if (listener.IsEmpty())
                continue;
            engine::Debug::LogError(
                fmt::format("UIEventManager not remove event OnApplicationQuit, key:{0},method:{1}",
                            eventType, listener.MethodName()));
        }
    }
    Clear();
}

}  // namespace Velkor::Framework::Event
