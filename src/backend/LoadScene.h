#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/Account.h"
#include "backend/InviationCode.h"
#include "backend/Team.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"

namespace engine {
class FieldReader;
}

// The controller of the boot scene. With `canLoadOnAwake` it hands over at
// once to `gamePlayScene`; otherwise its start routine loads the define
// configuration, fetches the backend's update record, binds or checks the
// team (team variant) or the bound account (offline variant), configures the
// ad strategy, applies the store-review rule, waits for the platform's splash
// screen and opens "StartGame", after a splash ad when the strategy has one.
//
// It also holds the process-wide backend state that later screens and the
// ad services read: the request formats, the current records and the
// real-name decision. Every request failure falls back to the update
// record's defaults, so start-up always reaches the start screen.
class LoadScene : public engine::MonoBehaviour {
public:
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

    static constexpr const char* kStartScene = "StartGame";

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

    // Real seconds the backend steps of start-up (the update, then the team
    // or account request) may take in all. Each request gets what is left as
    // its time-out, so a backend that stalls costs the player this at most;
    // an answer later than that is dropped (the request has ended in its
    // error path) and the next start asks again.
    inline static double startUpBudgetSeconds = 3.0;

    std::string gamePlayScene = "StartGame";
    bool canLoadOnAwake = false;

    static void Register();
    void Deserialize(engine::FieldReader& fields) override;

    // Fills the request formats from backendBaseUrl; all empty without one.
    static void FillRequestFormats();

    static void CheckUpdate();
    // Whether the start routine's backend steps are running, and the seconds
    // of their budget left (0 once spent, and outside them, where requests
    // keep the wrapper's own time-out).
    static bool InStartUp();
    static double BudgetLeft();
    // Registers the update record's default ad configuration.
    static void ApplyUpdate();
    static void BindTeam();
    static void CheckTeam(const Velkor::Framework::Update::UpdateBindTeamData& curBindTeamData);
    static void CheckAccountState(const std::string& account);
    // Configure the ad strategy from a team or an account, or, when absent,
    // from the update record.
    static void ApplyBindTeam(const std::optional<Velkor::Framework::Update::Team>& teamData);
    static void ApplyBindAccount(
        const std::optional<Velkor::Framework::Update::Account>& accountData);
    // Registers an ad configuration and makes it the active one; without
    // one, the first registered becomes active (or none).
    static void UseInvitation(
        const std::optional<Velkor::Framework::Update::InviationCode>& invitation);

    // Listener of the SDK's ad results while a splash ad runs.
    void OnAdResult(Velkor::Framework::Event::UIEventParam data);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    engine::Routine BindOrCheck();
    static void ApplyReviewRule();
    static bool SplashOver();
    void ShowSplashOrStart();
    Velkor::Framework::Event::UIEventListener adResultListener();

    static void OnUpdateAnswer(const std::string& body);
    static void OnUpdateFailed(const std::string& error);
    // The record cached by the last fresh update answer, or an empty one.
    static Velkor::Framework::Update::UpdateData CachedUpdate();
    static void OnBindTeamAnswer(const std::string& body);
    static void OnBindTeamFailed(const std::string& error);
    static void OnCheckTeamAnswer(const std::string& body);
    static void OnCheckTeamFailed(const std::string& error);
    static void OnAccountStateAnswer(const std::string& account, const std::string& body);
    static void OnAccountStateFailed(const std::string& account);
    // The team answer in force: cached with the current reuse version.
    static void CacheTeam(const Velkor::Framework::Update::UpdateBindTeamData& answer);

    bool listeningForSplash = false;
    // Real-time end of the start-up budget; unset outside start-up.
    inline static std::optional<std::chrono::steady_clock::time_point> s_budgetEnd;
};
