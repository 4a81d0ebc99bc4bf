#pragma once

#include <map>
#include <string>

#include "ads/InvitationData.h"
#include "ads/StrategyManager.h"

namespace testing_support {

// An invitation with these ad slots made the active one, with ads switched
// on, as a binding by the backend leaves the strategy.
inline StrategyManager& ActivateAds(const std::string& code,
                                    std::map<StrategyType, StrategyConfig> slots) {
    StrategyManager& strategy = StrategyManager::Instance();
    InvitationData invitation;
    invitation.invitationCode = code;
    invitation.strategys = std::move(slots);
    strategy.AddInvitation(invitation);
    strategy.SetActiveInvitation(code);
    strategy.SetAdEnable(true);
    return strategy;
}

}  // namespace testing_support
