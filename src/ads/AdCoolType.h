#pragma once

#include <cstdint>

// Why rewarded videos are cooling down.
enum class AdCoolType : std::int32_t {
    None = 0,
    Limit = 1,  // a video closed too soon after its request
    Ad = 2,     // a video failed to load with code 20001
};
