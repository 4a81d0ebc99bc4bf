#pragma once

#include <cstdint>

// The ad kinds the strategy knows, by the numbers the backend and plug-in use.
enum class StrategyType : std::int32_t {
    Banner = 0,
    Interstitial = 1,
    RewardVideo = 2,
    Splash = 3,
    Feed = 4,
};
