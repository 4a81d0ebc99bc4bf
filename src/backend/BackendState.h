#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateData.h"

// The process-wide backend state: the request formats, the records in force,
// the requests in flight and the real-name decision. The boot controller
// (LoadScene, which keeps these names) fills it during start-up; the ad
// reports and the retry service read it later. Plain data: it does nothing.
struct BackendState {
    // Team endpoint actions.
    static constexpr std::int32_t ACTION_BINDTEAM = 2;
    static constexpr std::int32_t ACTION_CHECKTEAM = 3;
    // Account endpoint actions.
    static constexpr std::int32_t ACTION_CHECKACCOUNTSTATE = 1;
    static constexpr std::int32_t ACTION_BINDACCOUNT = 2;
    static constexpr std::int32_t ACTION_BANACCOUNT = 3;
    static constexpr std::int32_t ACTION_VIEWAD = 4;
    static constexpr std::int32_t ACTION_20001 = 5;
    static constexpr std::int32_t ACTION_RETRY = 6;
    // The `type` of ACTION_RETRY: which kind of failed report is sent again.
    static constexpr std::int32_t RETRY_BAN = 1;
    static constexpr std::int32_t RETRY_VIEWAD = 2;
    static constexpr std::int32_t RETRY_20001 = 3;

    // Scheme and host of the backend; empty when none is configured (see
    // BackendAddress). Set by the app before the boot scene loads.
    inline static std::string backendBaseUrl;

    // The request formats (RequestUrl), values in query order:
    inline static std::string gameUpdateUrlFmt;    // v, channelId
    inline static std::string bindTeamUrlFmt;      // action, channelId
    inline static std::string checkTeamUrlFmt;     // action, channelId, teamId
    inline static std::string actAccountUrlFmt;    // action, account, channelId
    inline static std::string retryAccountUrlFmt;  // action, account, channelId, type, num

    // The update record in force.
    inline static Velkor::Framework::Update::UpdateData gameUpdateData;
    // The account record in force (offline variant); absent when teams are
    // used and until an account is known. Its presence switches the ad
    // reports on.
    inline static std::optional<Velkor::Framework::Update::UpdateBindAccountData>
        gameUpdateAccountData;

    // Requests in flight, polled by the start routine once per frame.
    inline static bool Updating = false;
    inline static bool BindTeaming = false;
    inline static bool CheckTeaming = false;
    inline static bool CheckingAccountState = false;
    // Whether the login asks the SDK for real-name authentication.
    inline static bool AutoLoginWithRealName = false;
};
