#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend/InviationCode.h"
#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// The account an installation is bound to through an invitation code.
struct Account : JsonRecord<Account> {
    static constexpr std::string_view kRecordName = "Account";
    static constexpr std::int32_t kStateNormal = 1;  // ads allowed
    static constexpr std::int32_t kStateBanned = 2;  // no ads at all

    std::optional<std::string> id;       // carried only
    std::optional<std::string> channel;  // carried only
    // The name the player typed as invitation code; the `account` value of
    // every account request.
    std::optional<std::string> account;
    std::optional<InviationCode> invitationCode;  // the account's ad configuration
    // kStateNormal, kStateBanned; any other value: ads off, not banned.
    std::int32_t state = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("channel", self.channel);
        visit("account", self.account, JsonFields::kNameChars);
        visit("invitationCode", self.invitationCode);
        visit("state", self.state);
    }

    bool operator==(const Account&) const = default;
};

}  // namespace Velkor::Framework::Update
