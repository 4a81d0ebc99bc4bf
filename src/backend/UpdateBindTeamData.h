#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "backend/JsonFields.h"
#include "backend/Team.h"

namespace Velkor::Framework::Update {

// The answer of a team binding and of a team check; its JSON form is also
// the cached copy under "NewAppBindTeamData".
struct UpdateBindTeamData : JsonRecord<UpdateBindTeamData> {
    static constexpr std::string_view kRecordName = "UpdateBindTeamData";
    static constexpr std::int32_t kCodeSuccess = 0;
    // A check may also answer this; the client takes it as a success.
    static constexpr std::int32_t kCodeRebound = 2;

    std::int32_t code = 0;
    std::optional<Team> team;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor& visit) {
        visit("code", self.code);
        visit("team", self.team);
    }

    bool operator==(const UpdateBindTeamData&) const = default;
};

}  // namespace Velkor::Framework::Update
