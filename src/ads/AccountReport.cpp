/*
 * Turns an action code into a filled URL and hands it to the web wrapper, provided an account
 * record is in force. Both senders ask for the account name first and return false, building no
 * URL, when there is none; they share one helper that stands in for empty callbacks. MarkBanned
 * changes that same shared record, stores it, then turns ads off in the strategy, so later ad
 * requests meet the ban at once.
 */
#include "ads/AccountReport.h"

#include <string_view>
#include <utility>

#include "ads/StrategyManager.h"
#include "backend/BackendState.h"
#include "backend/RequestUrl.h"
#include "backend/UpdateCode.h"
#include "backend/WebRequestWrapper.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/sdk/AnySDK.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

namespace {

std::string ChannelId() {
    return std::to_string(Velkor::Framework::SDK::AnySDK::Instance().GetChannelId());
}

bool SendUrl(const std::string& url, AccountReport::Callback onAnswer,
             AccountReport::Callback onFailure) {
    const auto ignore = [](const std::string&) {};
    WebRequestWrapper::Send(url, onAnswer ? std::move(onAnswer) : ignore,
                            onFailure ? std::move(onFailure) : ignore);
    // True means the request was handed over; how it went reaches only the callbacks.
    return true;
}

}  // namespace

std::optional<std::string> AccountReport::AccountName() {
    const auto& record = BackendState::gameUpdateAccountData;
    if (!record || !record->account)
        return std::nullopt;
    // An account without a name still counts: it gives an empty string, not nullopt, so the
    // senders go on.
    return record->account->account.value_or("");
}

bool AccountReport::Send(std::int32_t action, Callback onAnswer, Callback onFailure) {
    const std::optional<std::string> account = AccountName();
    if (!account)
        return false;
    return SendUrl(RequestUrl::Fill(BackendState::actAccountUrlFmt,
                                    {std::to_string(action), *account, ChannelId()}),
                   std::move(onAnswer), std::move(onFailure));
}

bool AccountReport::SendRetry(std::int32_t type, std::int32_t num, Callback onAnswer,
                              Callback onFailure) {
    const std::optional<std::string> account = AccountName();
    if (!account)
        return false;
    return SendUrl(RequestUrl::Fill(BackendState::retryAccountUrlFmt,
                                    {std::to_string(BackendState::ACTION_RETRY), *account,
                                     ChannelId(), std::to_string(type), std::to_string(num)}),
                   std::move(onAnswer), std::move(onFailure));
}

bool AccountReport::Accepted(const std::string& body) {
    using Velkor::Framework::Update::UpdateCode;
    const std::optional<UpdateCode> answer = UpdateCode::ParseAnswer(body);
    return answer && answer->code == UpdateCode::kCodeAccepted;
}

void AccountReport::MarkBanned() {
    auto& record = BackendState::gameUpdateAccountData;
    if (record && record->account) {
        record->account->state = Velkor::Framework::Update::Account::kStateBanned;
        // Written from the whole record after the state change, so the stored text carries the
        // ban.
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, record->ToJsonText());
        PrefsDataManager::Save();
    }
    // Runs without a record too.
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.SetAdEnable(false);
    strategy.SetBan(true);
}
