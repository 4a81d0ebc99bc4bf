#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "backend/Account.h"
#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// The answer of the account-state check and of the account binding; its
// JSON form is also the cached copy under "NewAppBindAccountData".
struct UpdateBindAccountData : JsonRecord<UpdateBindAccountData> {
    static constexpr std::string_view kRecordName = "UpdateBindAccountData";
    static constexpr std::int32_t kCodeSuccess = 0;
    static constexpr std::int32_t kCodeNoBindsLeft = -2;  // any other nonzero: failure

    std::int32_t code = 0;
    std::int32_t bannerLife = 0;  // seconds of banner time per day
    // Seconds from a rewarded-video request to its close below which a
    // cool-down is imposed.
    std::int32_t rvInterval = 0;
    std::optional<Account> account;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("code", self.code);
        visit("bannerLife", self.bannerLife);
        visit("rvInterval", self.rvInterval);
        visit("account", self.account);
    }

    bool operator==(const UpdateBindAccountData&) const = default;
};

}  // namespace Velkor::Framework::Update
