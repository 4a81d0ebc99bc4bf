/*
 * Answers the game's calls from their parameters alone, with no knowledge of HTTP beyond a status
 * field. Each call reads its values through Number and Text, asks the store, and returns a JSON
 * body with the same code beside it, which lets the caller log the result without parsing.
 * Refusals are ordinary answers with a code and a message; only a failed bind in the store sets a
 * status of its own. Single reports and retried ones end in the same method.
 */
#include "BackendService.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "backend/BackendState.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateCode.h"

namespace devbackend {
namespace {

using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateCode;

constexpr std::int32_t kCodeFailed = -1;

// The most reports one retry may carry; the game sends counts of one day.
constexpr std::int64_t kMaxRetryCount = 100'000;

// A decimal integer within [lowest, highest]; anything else is no number, so
// a value never wraps into another one or pushes a counter out of range.
std::optional<std::int64_t> Number(
    const BackendService::Params& params, const char* key,
    std::int64_t lowest = std::numeric_limits<std::int32_t>::min(),
    std::int64_t highest = std::numeric_limits<std::int32_t>::max()) {
    auto it = params.find(key);
    if (it == params.end())
        return std::nullopt;
    std::int64_t number = 0;
    const std::string& text = it->second;
    // from_chars takes no leading space or plus sign, and an empty text is an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing text: "12" is a number, while "12a" stops at the a and is
    // not.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // 4294967297 fits in 64 bits and gets this far, but is refused rather than cut down to 1.
    if (number < lowest || number > highest)
        return std::nullopt;
    return number;
}

std::string Text(const BackendService::Params& params, const char* key) {
    auto it = params.find(key);
    // A missing key and an empty value look the same to the callers.
    return it == params.end() ? std::string() : it->second;
}

BackendService::Answer Refusal(std::int32_t code, std::string_view message) {
    // The ordered type keeps code ahead of msg in the text.
    nlohmann::ordered_json body = {{"code", code}, {"msg", message}};
    return {code, body.dump()};
}

template <class Record>
BackendService::Answer AnswerWith(const Record& record) {
    // Works for any record with a code and a ToJsonText method; the code must be set before the
    // call.
    return {record.code, record.ToJsonText()};
}

}  // namespace

BackendService::Answer BackendService::Update(const Params& params) {
    std::optional<Velkor::Framework::Update::UpdateData> record = store_.Update();
    if (!record)
        return Refusal(0, "no configuration stored");
    const std::optional<std::int64_t> v = Number(params, "v");
    const std::optional<std::int32_t> stored = record->VersionNumber();
    // Only an equal version is up to date. With 7 stored, v=7 gets the short answer, while v=6,
    // v=8 and a missing or unreadable v all get the configuration.
    if (v && stored && *v == *stored)
        return Refusal(0, "up to date");
    // Set on the local record just before it is written out, whatever code it came with.
    record->code = Velkor::Framework::Update::UpdateData::kCodeFresh;
    return AnswerWith(*record);
}

BackendService::Answer BackendService::TeamAction(const Params& params) {
    const std::optional<std::int64_t> action = Number(params, "action");
    const std::string channel = Text(params, "channelId");
    UpdateBindTeamData answer;
    // An empty optional equals no action, so a missing or malformed one falls through to the
    // refusal at the end.
    if (action == BackendState::ACTION_BINDTEAM) {
        answer.team = store_.JoinTeam(channel);
        // Code 1 tells that no team could be joined.
        answer.code = answer.team ? UpdateBindTeamData::kCodeSuccess : 1;
    } else if (action == BackendState::ACTION_CHECKTEAM) {
        answer.team = store_.ActiveTeam(Text(params, "teamId"));
        answer.code = UpdateBindTeamData::kCodeSuccess;
        // A team that is no longer active is replaced by joining one for the channel, and the
        // rebound code tells the game that its team has changed.
        if (!answer.team) {
            answer.team = store_.JoinTeam(channel);
            answer.code = answer.team ? UpdateBindTeamData::kCodeRebound : 1;
        }
    } else {
        return Refusal(kCodeFailed, "unknown action");
    }
    return AnswerWith(answer);
}

BackendService::Answer BackendService::AccountAction(const Params& params) {
    const std::optional<std::int64_t> action = Number(params, "action");
    const std::string name = Text(params, "account");
    // The switch below reads the value, so an empty optional has to leave first.
    if (!action)
        return Refusal(kCodeFailed, "unknown action");
    switch (*action) {
        case BackendState::ACTION_CHECKACCOUNTSTATE:
            return AccountState(name, UpdateBindAccountData::kCodeSuccess);
        case BackendState::ACTION_BINDACCOUNT:
            switch (store_.BindAccount(name)) {
                case BackendStore::Binding::Bound:
                    // The account is read again after the bind, so the answer shows the row as the
                    // bind left it.
                    return AccountState(name, UpdateBindAccountData::kCodeSuccess);
                case BackendStore::Binding::NoBindsLeft:
                    return Refusal(UpdateBindAccountData::kCodeNoBindsLeft, "no binds left");
                case BackendStore::Binding::Unknown:
                    // Leaves only the inner switch and reaches the refusal below it.
                    break;
                case BackendStore::Binding::Failed: {
                    Answer failed = Refusal(kCodeFailed, "the store failed");
                    // The one failure on the server's side, so it alone gets an HTTP error; an
                    // unknown account or an exhausted one is a normal answer.
                    failed.httpStatus = 500;
                    return failed;
                }
            }
            return Refusal(kCodeFailed, "unknown account");
        case BackendState::ACTION_BANACCOUNT:
            // A direct report is a retry with a count of 1, so both change the store in the same
            // way.
            return Report(name, BackendState::RETRY_BAN, 1);
        case BackendState::ACTION_VIEWAD:
            return Report(name, BackendState::RETRY_VIEWAD, 1);
        case BackendState::ACTION_20001:
            return Report(name, BackendState::RETRY_20001, 1);
        case BackendState::ACTION_RETRY: {
            const std::optional<std::int64_t> type = Number(params, "type");
            // 0 and 100000 pass, 100001 and -1 do not.
            const std::optional<std::int64_t> num = Number(params, "num", 0, kMaxRetryCount);
            if (!type || !num)
                return Refusal(kCodeFailed, "retry needs type and num (0 to 100000)");
            // The cast loses nothing, as Number has already held the type to the 32-bit range.
            return Report(name, static_cast<std::int32_t>(*type), *num);
        }
        default:
            return Refusal(kCodeFailed, "unknown action");
    }
}

BackendService::Answer BackendService::AccountState(const std::string& name,
                                                    std::int32_t codeWhenFound) {
    std::optional<AccountRow> row = store_.FindAccount(name);
    if (!row)
        return Refusal(kCodeFailed, "unknown account");
    UpdateBindAccountData answer;
    answer.code = codeWhenFound;
    answer.bannerLife = row->bannerLife;
    answer.rvInterval = row->rvInterval;
    // The row is a local copy, so its account can be moved out instead of copied.
    answer.account = std::move(row->account);
    return AnswerWith(answer);
}

BackendService::Answer BackendService::Report(const std::string& name, std::int32_t type,
                                              std::int64_t count) {
    bool known = false;
    if (type == BackendState::RETRY_BAN)
        known = store_.MarkBanned(name, count);
    else if (type == BackendState::RETRY_VIEWAD)
        known = store_.AddViews(name, count);
    else if (type == BackendState::RETRY_20001)
        known = store_.Add20001(name, count);
    else
        return Refusal(kCodeFailed, "unknown retry type");
    // A report the store did not take answers with the failed code in the usual record, while an
    // unknown type was refused above before the store was touched.
    UpdateCode answer;
    answer.code = known ? UpdateCode::kCodeAccepted : kCodeFailed;
    return AnswerWith(answer);
}

}  // namespace devbackend
