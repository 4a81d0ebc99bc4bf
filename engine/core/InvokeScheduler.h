#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Engine;
class MonoBehaviour;

// Delayed calls of behaviours (MonoBehaviour::Invoke), due in scaled time.
class InvokeScheduler {
public:
    explicit InvokeScheduler(Engine& engine) : engine_(engine) {}

    void Add(MonoBehaviour& owner, std::function<void()> call, float seconds);
    void CancelAll(MonoBehaviour& owner);

    // The Invoke phase: runs every call due by now, in the order they were
    // made. Calls made during the phase run in a later frame at the earliest.
    void Run();
    // Real seconds until the soonest pending call is due; infinite for none.
    double SecondsUntilDue() const;

private:
    struct Pending {
        MonoBehaviour* owner;  // nullptr once done or cancelled
        double due;
        std::function<void()> call;
    };

    void compact();

    Engine& engine_;
    std::vector<Pending> pending_;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
