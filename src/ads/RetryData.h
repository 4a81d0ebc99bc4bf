#pragma once

#include <cstdint>
#include <string_view>

#include "backend/JsonFields.h"

// The counts of account reports that could not be delivered, by kind; kept
// under "NewAppRetryData" as compact JSON in field order.
struct RetryData : Velkor::Framework::Update::JsonRecord<RetryData> {
    static constexpr std::string_view kRecordName = "RetryData";

    std::int32_t retryBanNum = 0;
    std::int32_t retry20001Num = 0;
    std::int32_t retryViewAdNum = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("retryBanNum", self.retryBanNum);
        visit("retry20001Num", self.retry20001Num);
        visit("retryViewAdNum", self.retryViewAdNum);
    }

    bool operator==(const RetryData&) const = default;
};
