#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text messages for named receiver objects, posted from any thread and taken
// on the main thread once per frame. A post wakes a sleeping loop.
class MessageQueue {
public:
    struct Message {
        std::string objectName;
        std::string method;
        std::string text;
    };

    void Post(std::string_view objectName, std::string_view method, std::string_view text);

    // Moves every queued message into `out` (emptied first). Without messages
    // it neither allocates nor waits long.
    void TakeAll(std::vector<Message>& out);
    bool empty();

private:
    std::mutex mutex_;
    std::vector<Message> queue_;
};

}  // namespace engine
