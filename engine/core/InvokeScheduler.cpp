/*
 * Keeps delayed calls in the order they were made and runs those whose scaled due time has come.
 * Finished and cancelled entries only lose their owner; compact removes them once no Run is
 * walking the list. Each behaviour's invokeCount_ follows its waiting entries, so cancelling for
 * one without any costs no search.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
namespace {

// Lets a call due at 1.000005 run when the clock reads 1.0, since summed frame times carry
// rounding errors.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

void InvokeScheduler::Add(MonoBehaviour& owner, std::function<void()> call, float seconds) {
    if (!call || owner.destroyed())
        return;
    pending_.push_back({&owner, engine_.clock().time() + seconds, std::move(call)});
    ++owner.invokeCount_;
}

void InvokeScheduler::CancelAll(MonoBehaviour& owner) {
    if (owner.invokeCount_ == 0)
        return;
    for (Pending& p : pending_) {
        if (p.owner == &owner) {
            p.owner = nullptr;
            p.call = nullptr;
            dirty_ = true;
        }
    }
    owner.invokeCount_ = 0;
    compact();
}

void InvokeScheduler::Run() {
    ++running_;
    const double now = engine_.clock().time() + kTimeTolerance;
    const std::size_t count = pending_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Pending& p = pending_[i];
        if (p.owner == nullptr || p.due > now)
            continue;
        // Everything needed is taken out of the entry before calling: the call may add another,
        // and the growing vector would leave `p` dangling.
        MonoBehaviour& owner = *std::exchange(p.owner, nullptr);
        std::function<void()> call = std::move(p.call);
        p.call = nullptr;
        --owner.invokeCount_;
        dirty_ = true;
        Lifecycle::Call(owner, "Invoke", call);
    }
    --running_;
    compact();
}

double InvokeScheduler::SecondsUntilDue() const {
    const FrameClock& clock = engine_.clock();
    double due = std::numeric_limits<double>::infinity();
    for (const Pending& p : pending_) {
        if (p.owner != nullptr)
            due = std::min(due, clock.RealSecondsFor(p.due - clock.time()));
    }
    return due;
}

void InvokeScheduler::compact() {
    if (running_ > 0 || !dirty_)
        return;
    std::erase_if(pending_, [](const Pending& p) { return p.owner == nullptr; });
    dirty_ = false;
}

}  // namespace engine
