#include "RateLimiter.h"

#include <algorithm>

namespace devbackend {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kMaxAddresses) {
        std::erase_if(buckets_, [&](const auto& entry) {
            const std::chrono::duration<double> idle = now - entry.second.last;
            return entry.second.tokens + idle.count() * perSecond_ >= burst_;
        });
    }
    auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& bucket = it->second;
    const std::chrono::duration<double> elapsed = now - bucket.last;
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(elapsed.count(), 0.0) * perSecond_);
    bucket.last = now;
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace devbackend
