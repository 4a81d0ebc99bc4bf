#pragma once

#include <map>
#include <string>

#include "ads/InvitationData.h"
#include "ads/StrategyManager.h"

namespace testing_support {

// The invitation made the active one, with ads switched on, as a binding by
// the backend leaves the strategy.
inline StrategyManager& ActivateAds(const InvitationData& invitation) {
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.AddInvitation(invitation);
    strategy.SetActiveInvitation(invitation.invitationCode);
    strategy.SetAdEnable(true);
    return strategy;
}

// The same for an invitation that holds just these ad slots.
inline StrategyManager& ActivateAds(const std::string& code,
                                    std::map<StrategyType, StrategyConfig> slots) {
    InvitationData invitation;
    invitation.invitationCode = code;
    invitation.strategys = std::move(slots);
    return ActivateAds(invitation);
}

}  // namespace testing_support
