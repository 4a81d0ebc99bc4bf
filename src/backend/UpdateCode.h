#pragma once

#include <cstdint>
#include <string_view>

#include "backend/JsonFields.h"

namespace Velkor::Framework::Update {

// The answer of the ban report and of the retry reports.
struct UpdateCode : JsonRecord<UpdateCode> {
    static constexpr std::string_view kRecordName = "UpdateCode";
    static constexpr std::int32_t kCodeAccepted = 0;

    std::int32_t code = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("code", self.code);
    }

    bool operator==(const UpdateCode&) const = default;
};

}  // namespace Velkor::Framework::Update
