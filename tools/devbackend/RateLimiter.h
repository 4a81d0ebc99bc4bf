#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace devbackend {

// A few requests a second per client address, with a small burst: a token
// bucket per address. Slows a loop that guesses invitation codes without
// getting in the way of a player. Thread-safe.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Whether `address` may make one more request at `now`; a refused one
    // costs nothing.
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    // Addresses whose bucket is full again are forgotten past this many.
    static constexpr std::size_t kMaxAddresses = 10'000;

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
};

}  // namespace devbackend
