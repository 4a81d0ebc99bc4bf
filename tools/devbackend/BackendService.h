#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "BackendStore.h"

namespace devbackend {

// The three endpoints of the game's backend protocol, answered from the
// store: query parameters (already decoded) in, one JSON object out.
//
//   update   v, channelId: code 1 with the whole record when `v` is not the
//            stored version, else code 0 (nothing new).
//   team     action 2 (bind) channelId: code 0 and a team, or 1 (none).
//            action 3 (check) channelId, teamId: code 0 and the team's
//            current data while it is active; a retired or unknown team is
//            re-bound: code 2 and the new team, or 1 when there is none.
//   account  account, channelId and action 1 (state): code 0 and the
//            account, or -1 (unknown); 2 (bind): 0, -2 (no binds left) or -1;
//            3 (ban), 4 (video watched), 5 (error 20001): code 0 or -1;
//            6 (retry) type 1/2/3 and num: as 3, 4 or 5, num times.
//   Anything else: code -1 with a "msg".
class BackendService {
public:
    using Params = std::map<std::string, std::string>;

    struct Answer {
        std::int32_t code = 0;
        std::string body;  // compact JSON
        // 500 when the store failed, so the client takes its failure path
        // instead of reading a refusal into it.
        int httpStatus = 200;
    };

    explicit BackendService(BackendStore& store) : store_(store) {}

    Answer Update(const Params& params);
    Answer TeamAction(const Params& params);
    Answer AccountAction(const Params& params);

private:
    Answer AccountState(const std::string& name, std::int32_t codeWhenFound);
    Answer Report(const std::string& name, std::int32_t type, std::int64_t count);

    BackendStore& store_;
};

}  // namespace devbackend
