#pragma once

#include <cstdint>
#include <memory>

#include "framework/IClear.h"
#include "framework/event/UIEventParam.h"

namespace Velkor::Framework::Event {

// One event handed from another thread to the main thread's next drain.
// Records are pooled (ThreadSafePoolClass) and reused.
class AsyncEvent : public Interface::IClear {
public:
    std::int32_t eventType = 0;
    UIEventParam param;
    // Set when the raiser handed the record over instead of lending it; the
    // record then lives until the event's listeners have run.
    std::shared_ptr<void> keepAlive;

    void Clear() override {
        eventType = 0;
        param = nullptr;
        keepAlive.reset();
    }
};

}  // namespace Velkor::Framework::Event
