#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/TSingleton.h"
#include "framework/event/AsyncEvent.h"
#include "framework/event/ThreadSafeQueue_SPSC.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"
#include "framework/stl/TPooledList.h"

namespace Velkor::Framework::Event {

// The framework's publish/subscribe bus. Delivery is synchronous on the main
// thread: a raise calls every listener of the id before it returns. Another
// thread hands events over with RaiseAsyncEvent; they wait in a fixed ring
// of 256 slots until the main thread's next OnUpdate. The bus never blocks,
// never grows its ring and survives a listener that throws.
//
// Everything except RaiseAsyncEvent and TryRaiseAsyncEvent is main thread
// only. Those two may be called by one producer thread at a time; create the
// bus on the main thread before that thread starts.
class UIEventManager : public Utility::TSingleton<UIEventManager> {
    friend class Utility::TSingleton<UIEventManager>;

public:
    static constexpr std::int32_t kAsyncQueueCapacity = 256;

    ~UIEventManager() override = default;

    void Init();
    // Forgets the singleton (the next Instance() builds a fresh bus), then
    // Clear. Not from inside a listener: this bus is destroyed on return.
    void Dispose();
    // Drops every subscription.
    void Clear();

    // The empty listener is ignored. A listener added twice is called twice.
    void AddEventListener(std::int32_t eventType, const UIEventListener& listener);
    // Removes one registration equal to `listener` (same owner and operation).
    void RemoveEventListener(std::int32_t eventType, const UIEventListener& listener);

    // Calls every listener of the id now, in slot order. `param` is lent to
    // the listeners for the duration of their calls.
    void RaiseUIEvent(std::int32_t eventType, UIEventParam param = nullptr);

    // From the producer thread: the event is delivered during the main
    // thread's next OnUpdate, or lost (with an error line naming why) when
    // the ring is full or a second producer holds it at that moment. A lent `param` must stay valid
    // until it has been delivered.
    void RaiseAsyncEvent(std::int32_t eventType, UIEventParam param = nullptr);
    // As above, handing the record over: the bus keeps it until its
    // listeners have run (or the event is lost).
    template <typename T>
    void RaiseAsyncEvent(std::int32_t eventType, std::shared_ptr<T> record) {
        UIEventParam param(record.get());
        TryRaiseAsyncEvent(eventType, param, std::move(record));
    }
    // RaiseAsyncEvent that tells whether the ring accepted the event.
    bool TryRaiseAsyncEvent(std::int32_t eventType, UIEventParam param,
                            std::shared_ptr<void> keepAlive = nullptr);

    // Once per frame: delivers every waiting event, including those that
    // arrive while the drain runs. The frame time is not used.
    void OnUpdate(float elapseTime);
    // Events wait in the ring for the next OnUpdate.
    bool HasAsyncEvents() const { return _asyncQueue.Count() > 0; }

    // At quit: one error line for each listener still registered, then Clear.
    void CheckEventListener();

private:
    using ListenerList = STL::TPooledList<UIEventListener>;

    UIEventManager();

    bool IsRaising(std::int32_t eventType) const;
    void CallListener(std::int32_t eventType, const UIEventListener& listener, UIEventParam param);

    ThreadSafeQueue_SPSC<std::unique_ptr<AsyncEvent>> _asyncQueue{kAsyncQueueCapacity};
    // Lists are shared so that a raise in progress keeps walking its list
    // even when a listener clears the map.
    std::map<std::int32_t, std::shared_ptr<ListenerList>> m_dicUIEventListeners;
    // A set kept as a short vector: raises nest only a few levels deep and
    // adding to it must not allocate.
    std::vector<std::int32_t> m_raisingSet;
};

}  // namespace Velkor::Framework::Event
