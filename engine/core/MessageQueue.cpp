/*
 * Guards one vector with a mutex, held just long enough to push, test or swap.
 */
#include "engine/core/MessageQueue.h"

#include "engine/core/LoopWake.h"

namespace engine {

void MessageQueue::Post(std::string_view objectName, std::string_view method,
                        std::string_view text) {
    Message message{std::string(objectName), std::string(method), std::string(text)};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(message));
    }
    // Runs after the queue's lock is released, so a waker may look into this queue without
    // deadlocking.
    LoopWake::Wake();
}

bool MessageQueue::empty() {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void MessageQueue::TakeAll(std::vector<Message>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    // Swapping also hands the caller's old capacity to the queue.
    if (!queue_.empty())
        out.swap(queue_);
}

}  // namespace engine
