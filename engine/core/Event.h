#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification. Listeners added during Invoke are first called by
// the next Invoke; listeners removed during Invoke are not called again, even
// later in the same pass. Invoke does not allocate. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; never 0.
    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }

    void RemoveListener(int id) {
        for (Entry& e : listeners_) {
            if (e.id == id && id != 0) {
                e.id = 0;
                dirty_ = true;
            }
        }
        compact();
    }

    void RemoveAllListeners() {
        for (Entry& e : listeners_)
            e.id = 0;
        dirty_ = true;
        compact();
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const Entry& e : listeners_)
            n += e.id != 0 ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        InvokeScope scope(*this);
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0)
                continue;
            // Holding the pointer keeps the callable alive if the list grows or
            // the listener removes itself while it runs.
            std::shared_ptr<Listener> call = listeners_[i].listener;
            if (*call)
                (*call)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };

    // Keeps removals from reshaping the list under a running pass, also when a
    // listener throws.
    struct InvokeScope {
        explicit InvokeScope(Event& e) : event(e) { ++event.depth_; }
        ~InvokeScope() {
            --event.depth_;
            event.compact();
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;
        Event& event;
    };

    void compact() {
        if (depth_ > 0 || !dirty_)
            return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
        dirty_ = false;
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
