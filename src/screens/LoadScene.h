#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "backend/Account.h"
#include "backend/BackendState.h"
#include "backend/InviationCode.h"
#include "backend/Team.h"
#include "backend/UpdateBindAccountData.h"
#include "backend/UpdateBindTeamData.h"
#include "backend/UpdateData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "framework/event/UIEventListener.h"
#include "framework/event/UIEventParam.h"
#include "shell/SceneNames.h"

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
// It fills the process-wide backend state (BackendState) that later screens
// and the ad services read: the request formats, the current records and the
// real-name decision. Every request failure falls back to the update
// record's defaults, so start-up always reaches the start screen.
class LoadScene : public engine::MonoBehaviour {
public:
    // The backend state under the names start-up and its callers use; it
    // lives in BackendState, where the ad services read it.
    static constexpr std::int32_t ACTION_BINDTEAM = BackendState::ACTION_BINDTEAM;
    static constexpr std::int32_t ACTION_CHECKTEAM = BackendState::ACTION_CHECKTEAM;
    static constexpr std::int32_t ACTION_CHECKACCOUNTSTATE = BackendState::ACTION_CHECKACCOUNTSTATE;
    static constexpr std::int32_t ACTION_BINDACCOUNT = BackendState::ACTION_BINDACCOUNT;
    static constexpr std::int32_t ACTION_BANACCOUNT = BackendState::ACTION_BANACCOUNT;
    static constexpr std::int32_t ACTION_VIEWAD = BackendState::ACTION_VIEWAD;
    static constexpr std::int32_t ACTION_20001 = BackendState::ACTION_20001;
    static constexpr std::int32_t ACTION_RETRY = BackendState::ACTION_RETRY;
    static constexpr std::int32_t RETRY_BAN = BackendState::RETRY_BAN;
    static constexpr std::int32_t RETRY_VIEWAD = BackendState::RETRY_VIEWAD;
    static constexpr std::int32_t RETRY_20001 = BackendState::RETRY_20001;

    static constexpr const char* kStartScene = SceneNames::kStartGame;

    inline static std::string& backendBaseUrl = BackendState::backendBaseUrl;
    inline static std::string& gameUpdateUrlFmt = BackendState::gameUpdateUrlFmt;
    inline static std::string& bindTeamUrlFmt = BackendState::bindTeamUrlFmt;
    inline static std::string& checkTeamUrlFmt = BackendState::checkTeamUrlFmt;
    inline static std::string& actAccountUrlFmt = BackendState::actAccountUrlFmt;
    inline static std::string& retryAccountUrlFmt = BackendState::retryAccountUrlFmt;
    inline static Velkor::Framework::Update::UpdateData& gameUpdateData =
        BackendState::gameUpdateData;
    inline static std::optional<Velkor::Framework::Update::UpdateBindAccountData>&
        gameUpdateAccountData = BackendState::gameUpdateAccountData;
    inline static bool& Updating = BackendState::Updating;
    inline static bool& BindTeaming = BackendState::BindTeaming;
    inline static bool& CheckTeaming = BackendState::CheckTeaming;
    inline static bool& CheckingAccountState = BackendState::CheckingAccountState;
    inline static bool& AutoLoginWithRealName = BackendState::AutoLoginWithRealName;

    // Real seconds the backend steps of start-up (the update, then the team
    // or account request) may take in all. Each request gets what is left as
    // its time-out, so a backend that stalls costs the player this at most;
    // an answer later than that is dropped (the request has ended in its
    // error path) and the next start asks again.
    inline static double startUpBudgetSeconds = 3.0;

    std::string gamePlayScene = SceneNames::kStartGame;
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
