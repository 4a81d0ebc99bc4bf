#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ads/StrategyConfig.h"
#include "ads/StrategyType.h"

// One ad configuration from the backend: the daily rewarded-video allowance
// range and the strategy of each ad kind it has slots for.
struct InvitationData {
    std::string invitationCode;
    std::int32_t lowerLimit = 0;
    std::int32_t upperLimit = 0;
    std::map<StrategyType, StrategyConfig> strategys;
};
