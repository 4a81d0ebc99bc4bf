#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The ad services' reports to the backend's account endpoint, made for the
// account record in force (BackendState::gameUpdateAccountData); only the
// offline variant has one. Main thread only.
struct AccountReport {
    // Called with the answer body or the client's error text.
    using Callback = std::function<void(const std::string&)>;

    AccountReport() = delete;

    // The account name of the record in force; nullopt when there is no
    // record or it holds no account.
    static std::optional<std::string> AccountName();
    // Sends `action` (BackendState::ACTION_*) with the account and the channel
    // id; false, sending nothing, without an account. Either callback may be
    // empty.
    static bool Send(std::int32_t action, Callback onAnswer, Callback onFailure);
    // ACTION_RETRY for `num` failed reports of kind `type` (BackendState::RETRY_*).
    static bool SendRetry(std::int32_t type, std::int32_t num, Callback onAnswer,
                          Callback onFailure);
    // Whether a ban or retry answer is an UpdateCode with code 0.
    static bool Accepted(const std::string& body);
    // The account is banned here: its state 2 kept in "NewAppBindAccountData",
    // ads switched off and banned for this process.
    static void MarkBanned();
};
