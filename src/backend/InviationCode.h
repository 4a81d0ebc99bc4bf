#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// One ad configuration from the backend, named by its code. The ad strategy
// registers it under `invitationCode` and builds its per-kind strategies
// from the slot lists (see InvitationData). Keys are the wire names, letter
// for letter, the type's own spelling included.
struct InviationCode : JsonRecord<InviationCode> {
    static constexpr std::string_view kRecordName = "InviationCode";

    std::optional<std::string> id;  // backend row id; carried only
    std::optional<std::string> invitationCode;
    std::optional<std::string> appType;  // ad supplier tag
    std::optional<std::string> appID;    // ad application id
    // Ad spot ids per kind, separated by ",".
    std::optional<std::string> rewardVideoSlots;
    std::optional<std::string> feedSlots;
    std::optional<std::string> interSlots;
    std::optional<std::string> splashSlots;
    std::optional<std::string> bannerSlots;
    std::optional<std::string> remark;   // carried only
    std::optional<std::string> channel;  // carried only
    // Range of the daily rewarded-video allowance.
    std::int32_t lowerLimit = 0;
    std::int32_t upperLimit = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("invitationCode", self.invitationCode, JsonFields::kNameChars);
        visit("appType", self.appType);
        visit("appID", self.appID);
        visit("rewardVideoSlots", self.rewardVideoSlots);
        visit("feedSlots", self.feedSlots);
        visit("interSlots", self.interSlots);
        visit("splashSlots", self.splashSlots);
        visit("bannerSlots", self.bannerSlots);
        visit("remark", self.remark);
        visit("channel", self.channel);
        visit("lowerLimit", self.lowerLimit);
        visit("upperLimit", self.upperLimit);
    }

    bool operator==(const InviationCode&) const = default;
};

}  // namespace Velkor::Framework::Update
