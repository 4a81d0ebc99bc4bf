#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/InviationCode.h"
#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// A team an installation is bound to (team variant), with its ad configuration.
struct Team : JsonRecord<Team> {
    static constexpr std::string_view kRecordName = "Team";

    std::optional<std::string> id;       // carried only
    std::optional<std::string> channel;  // carried only
    // The team id, sent back as `teamId` on a team check.
    std::optional<std::string> team;
    std::optional<InviationCode> invitationCode;
    std::optional<std::string> remark;  // carried only
    // "1" when the team asks for real-name login; start-up decides by version instead.
    std::optional<std::string> realnameAuth;
    // "1" switches ads on for this team, anything else off.
    std::optional<std::string> adEnable;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("channel", self.channel);
        visit("team", self.team, JsonFields::kNameChars);
        visit("invitationCode", self.invitationCode);
        visit("remark", self.remark);
        visit("realnameAuth", self.realnameAuth);
        visit("adEnable", self.adEnable);
    }

    bool operator==(const Team&) const = default;
};

}  // namespace Velkor::Framework::Update
