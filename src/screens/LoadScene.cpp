/*
 * Takes the program from launch to its start scene, settling on the way which ad configuration is
 * active and whether ads run. StartRoutine fetches the update record, then BindOrCheck deals with
 * an account or a team, and the results go to StrategyManager. Each request raises a flag that the
 * coroutine polls once a frame and that the answer or failure handler lowers. The handlers are
 * static and share their results through static members, and the requests of one start share the
 * deadline s_budgetEnd. Records kept in PrefsDataManager carry bindings and the last update over
 * to later starts.
 */
#include "screens/LoadScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "backend/BackendAddress.h"
#include "backend/RequestUrl.h"
#include "backend/WebRequestWrapper.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/LogText.h"
#include "diagnostics/VKLog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FieldReader.h"
#include "framework/device/Device.h"
#include "framework/device/DeviceMono.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "shell/GameMgr.h"

using Setting::DefineConfigMgr;
using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;
using Velkor::Framework::Event::UIEventDefine;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;
using Velkor::Framework::SDK::AnySDK;
using Velkor::Framework::SDK::AnySDKDefine;
using Velkor::Framework::Update::Account;
using Velkor::Framework::Update::InviationCode;
using Velkor::Framework::Update::Team;
using Velkor::Framework::Update::UpdateBindAccountData;
using Velkor::Framework::Update::UpdateBindTeamData;
using Velkor::Framework::Update::UpdateData;

namespace {

constexpr const char* kUpdatePath = "/backendNew/classes/action/update.act.php";
constexpr const char* kTeamPath = "/backendNew/classes/action/team.act.php";
constexpr const char* kAccountPath = "/backendNew/classes/action/account.act.php";

std::string ChannelId() {
    return std::to_string(AnySDK::Instance().GetChannelId());
}

// As it may stand in a log line: it comes from the channel's SDK.
std::string UserId() {
    return LogText::Escape(AnySDK::Instance().GetUid());
}

// Just the text "1" switches something on; an absent flag, "0" or "true" all read as off.
bool IsOne(const std::optional<std::string>& flag) {
    return flag == "1";
}

// Returns a reference, hence the static empty value for an absent invitation. Otherwise it points
// into the argument, which has to outlive the use of the result.
const std::optional<std::string>& CodeOf(const std::optional<InviationCode>& invitation) {
    static const std::optional<std::string> none;
    return invitation ? invitation->invitationCode : none;
}

}  // namespace

void LoadScene::Register() {
    engine::ComponentRegistry::Register<LoadScene>("LoadScene");
}

void LoadScene::Deserialize(engine::FieldReader& fields) {
    fields.Read("gamePlayScene", gamePlayScene);
    fields.Read("canLoadOnAwake", canLoadOnAwake);
}

void LoadScene::FillRequestFormats() {
    if (backendBaseUrl.empty()) {
        gameUpdateUrlFmt = bindTeamUrlFmt = checkTeamUrlFmt = actAccountUrlFmt =
            retryAccountUrlFmt = "";
        return;
    }
    const std::string& base = backendBaseUrl;
    // The names listed here and the values later passed to RequestUrl::Fill have to agree in
    // number and order: CheckUpdate passes the version first and the channel second.
    gameUpdateUrlFmt = RequestUrl::MakeFormat(base, kUpdatePath, {"v", "channelId"});
    bindTeamUrlFmt = RequestUrl::MakeFormat(base, kTeamPath, {"action", "channelId"});
    checkTeamUrlFmt = RequestUrl::MakeFormat(base, kTeamPath, {"action", "channelId", "teamId"});
    actAccountUrlFmt =
        RequestUrl::MakeFormat(base, kAccountPath, {"action", "account", "channelId"});
    retryAccountUrlFmt = RequestUrl::MakeFormat(base, kAccountPath,
                                                {"action", "account", "channelId", "type", "num"});
}

void LoadScene::Awake() {
    // With this flag set the object is only a jump to gamePlayScene: no formats are built, and
    // Start and StartRoutine test the flag again so that no request goes out.
    if (canLoadOnAwake) {
        GameMgr::instance().loadScene(gamePlayScene);
        return;
    }
    FillRequestFormats();
}

void LoadScene::Start() {
    if (!canLoadOnAwake)
        StartCoroutine(StartRoutine());
}

void LoadScene::OnDestroy() {
    // If the scene goes away in mid-start, an expired deadline left behind would make
    // SendWithinBudget fail later requests unsent.
    s_budgetEnd.reset();
    // The listener is bound to this object, so it must not outlast it. HasInstance is asked first
    // because the manager may already be gone at shutdown.
    if (listeningForSplash && UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                       adResultListener());
    listeningForSplash = false;
}

// --- the start routine -----------------------------------------------------

engine::Routine LoadScene::StartRoutine() {
    if (canLoadOnAwake)
        co_return;
    // One routine per process start: flags a cancelled request left set
    // must not hold this one.
    Updating = BindTeaming = CheckTeaming = CheckingAccountState = false;
    // An absent key reads as 1, so the first start writes 0 and later starts skip the write.
    if (PrefsDataManager::ReadInt(PrefsDefine::AppFirstLogin, 1) == 1)
        PrefsDataManager::WriteData(PrefsDefine::AppFirstLogin, 0);

    if (!BackendAddress::refusal.empty())
        VKLog::Error(BackendAddress::refusal);
    VKLog::Info("1、LoadData");
    // Awaited before anything else because BindOrCheck and ApplyReviewRule choose their branches
    // by what DefineConfigMgr supports.
    co_await DefineConfigMgr::Instance().LoadData();

    VKLog::Info("2、CheckUpdate");
    // The clock starts after LoadData, whose time is therefore not charged. Update and binding
    // draw on the same deadline: with a budget of 8 seconds and 5 spent on the update, the next
    // request gets at most 3.
    s_budgetEnd = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(startUpBudgetSeconds));
    CheckUpdate();
    while (Updating)
        co_await engine::NextFrame{};

    VKLog::Info("3、ApplyUpdate");
    // Has to precede BindOrCheck, whose fallbacks activate the update record's configuration by
    // its code alone and do not add it themselves.
    ApplyUpdate();
    co_await engine::NextFrame{};

    VKLog::Info("4、ApplyBindTeam");
    co_await BindOrCheck();
    // From here on InStartUp is false, and requests get the wrapper's own time limit again.
    s_budgetEnd.reset();

    // Comes after BindOrCheck because ApplyBindTeam and ApplyBindAccount set the ad switch
    // themselves; run earlier, the review version's "off" could be overwritten.
    ApplyReviewRule();

    while (!SplashOver())
        co_await engine::NextFrame{};
    ShowSplashOrStart();
}

engine::Routine LoadScene::BindOrCheck() {
    if (DefineConfigMgr::SupportOfflineVersion()) {
        if (PrefsDataManager::ReadInt(PrefsDefine::AppBindAccount, 0) == 1) {
            gameUpdateAccountData = UpdateBindAccountData::Parse(
                PrefsDataManager::ReadString(PrefsDefine::AppBindAccountData, ""));
            if (gameUpdateAccountData && gameUpdateAccountData->account &&
                !gameUpdateAccountData->account->account.value_or("").empty()) {
                // No fallback is needed after the wait: each outcome of the check has already
                // called ApplyBindAccount.
                CheckAccountState(*gameUpdateAccountData->account->account);
                while (CheckingAccountState)
                    co_await engine::NextFrame{};
                co_return;
            }
            if (gameUpdateAccountData && gameUpdateAccountData->account) {
                // A name that did not fit its field was left out when read.
                VKLog::Warn("4、the cached account has no usable name; it is not checked");
                gameUpdateAccountData.reset();
            }
        }
        // Reached without a stored binding, with a record that does not parse, or with one that
        // has no usable name; the update record then decides about ads.
        ApplyBindAccount(std::nullopt);
        co_return;
    }

    // Three cases follow. Without a readable cached team a new one is requested; a cached team
    // stored under another reuse version is checked; otherwise it is applied with no request at
    // all. With 2 stored and 3 in the update record the team is checked, and a success stores 3,
    // so the next start with 3 skips the check.
    std::optional<UpdateBindTeamData> cached;
    if (PrefsDataManager::ReadInt(PrefsDefine::AppBindTeam, 0) == 1)
        cached = UpdateBindTeamData::Parse(
            PrefsDataManager::ReadString(PrefsDefine::AppBindTeamData, ""));
    if (!cached) {
        BindTeam();
        while (BindTeaming)
            co_await engine::NextFrame{};
    } else if (PrefsDataManager::ReadInt(PrefsDefine::AppReuseVersion, 0) !=
               gameUpdateData.reuseVersion) {
        CheckTeam(*cached);
        while (CheckTeaming)
            co_await engine::NextFrame{};
    } else {
        ApplyBindTeam(cached->team);
    }
}

// The version under store review runs without ads and with real-name login;
// the records' own real-name flags never decide it.
void LoadScene::ApplyReviewRule() {
    const std::int32_t v = Velkor::Framework::Device::Device::Instance().GetAppVersionCode();
    if (v == gameUpdateData.approvalVersion) {
        AutoLoginWithRealName = true;
        StrategyManager::Instance().SetAdEnable(false);
        VKLog::InfoFormat("Version {0}：送审版本，开启实名 + 关闭广告", v);
        return;
    }
    // Ads are not touched on this branch: the switch stays as BindOrCheck left it.
    AutoLoginWithRealName = DefineConfigMgr::SupportRealName();
    VKLog::InfoFormat("Version {0}：非送审版本，{1} + 开启广告", v,
                      AutoLoginWithRealName ? "开启实名" : "关闭实名");
}

bool LoadScene::SplashOver() {
    Velkor::Framework::Device::DeviceMono* device =
        Velkor::Framework::Device::DeviceMono::Instance();
    // Without a device nothing would ever set SplashOK and the wait in StartRoutine would not end.
    // Returning true ends it on the first test, so the warning appears once.
    if (device == nullptr) {
        VKLog::Warn("LoadScene: no DeviceMono to report the splash screen; not waiting for it");
        return true;
    }
    return device->SplashOK;
}

// Adding and removing build separate listener objects, so both go through this function to get the
// same target, method and name; a differing one might not be found on removal.
UIEventListener LoadScene::adResultListener() {
    return UIEventListener::Bind(this, &LoadScene::OnAdResult, "OnAdResult");
}

void LoadScene::ShowSplashOrStart() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr)
        VKLog::Warn("LoadScene: no ad manager is running; no splash ad");
    // When a splash ad is shown, the scene change is left to OnAdResult; in the other cases, a
    // missing manager included, the start scene loads at once.
    if (ads != nullptr && ads->ShowSplash()) {
        UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                    adResultListener());
        listeningForSplash = true;
        return;
    }
    GameMgr::instance().loadScene(kStartScene);
}

void LoadScene::OnAdResult(UIEventParam data) {
    const auto* result = data.As<AnySDKDefine::SDKResultArgs>();
    if (result == nullptr || result->type != AnySDKDefine::SdkType::Splash)
        return;
    if (result->Code != AnySDKDefine::SDK_AD_RESULT_CLOSE &&
        result->Code != AnySDKDefine::SDK_AD_RESULT_ERROR)
        return;
    // Removed before the scene load, so that a further result, such as a close after an error,
    // cannot load the start scene a second time.
    UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::SDK_AD_RESULT,
                                                   adResultListener());
    listeningForSplash = false;
    GameMgr::instance().loadScene(kStartScene);
}

// --- update ----------------------------------------------------------------

bool LoadScene::InStartUp() {
    return s_budgetEnd.has_value();
}

// Gives 0 both for a spent budget and for none at all, so InStartUp has to be asked first to tell
// them apart. A deadline passed by one second also gives 0, not -1.
double LoadScene::BudgetLeft() {
    if (!s_budgetEnd)
        return 0.0;
    const std::chrono::duration<double> left = *s_budgetEnd - std::chrono::steady_clock::now();
    return std::max(left.count(), 0.0);
}

namespace {

// A start-up request: bounded by what is left of the budget; with nothing
// left it fails at once, unsent. Outside start-up, the wrapper's own limit.
void SendWithinBudget(const std::string& url, WebRequestWrapper::Callback onAnswer,
                      WebRequestWrapper::Callback onFailed) {
    if (!LoadScene::InStartUp()) {
        WebRequestWrapper::Send(url, std::move(onAnswer), std::move(onFailed));
        return;
    }
    const double left = LoadScene::BudgetLeft();
    if (left <= 0.0) {
        // This runs the failure handler before the function returns. Callers therefore raise their
        // waiting flag before sending; raised afterwards, it would undo the handler's clearing and
        // the coroutine would wait forever.
        onFailed("the start-up time is spent; not sent");
        return;
    }
    WebRequestWrapper::Send(url, std::move(onAnswer), std::move(onFailed), left);
}

}  // namespace

void LoadScene::CheckUpdate() {
    Updating = true;
    // The version of the last fresh record, or 0 when none was ever stored.
    const std::string v = std::to_string(PrefsDataManager::ReadInt(PrefsDefine::AppVersion, 0));
    SendWithinBudget(RequestUrl::Fill(gameUpdateUrlFmt, {v, ChannelId()}), &OnUpdateAnswer,
                     &OnUpdateFailed);
}

void LoadScene::OnUpdateAnswer(const std::string& body) {
    std::optional<UpdateData> answer = UpdateData::ParseAnswer(body);
    if (!answer) {
        OnUpdateFailed("the answer is no update record");
        return;
    }
    if (answer->code == UpdateData::kCodeFresh) {
        // Checked before anything is stored, so a fresh record with a malformed version replaces
        // neither the cached record nor its version number.
        const std::optional<std::int32_t> version = answer->VersionNumber();
        if (!version) {
            OnUpdateFailed("the fresh record's version is no decimal integer");
            return;
        }
        gameUpdateData = *answer;
        PrefsDataManager::WriteData(PrefsDefine::AppVersion, *version);
        PrefsDataManager::WriteData(PrefsDefine::AppData, gameUpdateData.ToJsonText());
        PrefsDataManager::Save();
    } else {
        // Any code other than fresh brings no new record into force; the stored one is used.
        gameUpdateData = CachedUpdate();
    }
    Updating = false;
}

// A failed update falls back to the record cached by the last fresh answer,
// so this start keeps its ads and the cached team's reuse version stays.
void LoadScene::OnUpdateFailed(const std::string& error) {
    VKLog::WarnFormat("CheckUpdate failed: {0}", LogText::Escape(error));
    gameUpdateData = CachedUpdate();
    Updating = false;
}

// With nothing stored, or text that does not parse, the result is a default record, so callers
// need no case for a missing cache.
UpdateData LoadScene::CachedUpdate() {
    return UpdateData::Parse(PrefsDataManager::ReadString(PrefsDefine::AppData, ""))
        .value_or(UpdateData{});
}

void LoadScene::ApplyUpdate() {
    if (!gameUpdateData.invitationCode) {
        VKLog::Warn("ApplyUpdate: the update record has no ad configuration; no ads this start");
        return;
    }
    // Only makes the configuration known; which one is active is decided later, in ApplyBindTeam
    // or ApplyBindAccount.
    StrategyManager::Instance().AddInvitation(*gameUpdateData.invitationCode);
}

// --- team ------------------------------------------------------------------

void LoadScene::BindTeam() {
    VKLog::InfoFormat("新用户{0}, 申请绑定一个团队", UserId());
    BindTeaming = true;
    SendWithinBudget(
        RequestUrl::Fill(bindTeamUrlFmt, {std::to_string(ACTION_BINDTEAM), ChannelId()}),
        &OnBindTeamAnswer, &OnBindTeamFailed);
}

void LoadScene::OnBindTeamAnswer(const std::string& body) {
    const std::optional<UpdateBindTeamData> answer = UpdateBindTeamData::ParseAnswer(body);
    if (!answer) {
        OnBindTeamFailed("the answer is no team record");
        return;
    }
    if (answer->code == UpdateBindTeamData::kCodeSuccess && !answer->team) {
        OnBindTeamFailed("the success names no team");
        return;
    }
    if (answer->code != UpdateBindTeamData::kCodeSuccess) {
        VKLog::InfoFormat("新用户{0}, 绑定团队失败", UserId());
        // Nothing is stored on a refusal, so AppBindTeam stays unset and the next start asks for a
        // team again.
        ApplyBindTeam(std::nullopt);
    } else {
        // Written before CacheTeam, whose Save then covers the flag and the record together;
        // BindOrCheck reads the record only when the flag is 1.
        PrefsDataManager::WriteData(PrefsDefine::AppBindTeam, 1);
        CacheTeam(*answer);
        ApplyBindTeam(answer->team);
    }
    BindTeaming = false;
}

void LoadScene::OnBindTeamFailed(const std::string& error) {
    VKLog::InfoFormat("新用户{0}, 绑定团队失败{1}", UserId(), LogText::Escape(error));
    BindTeaming = false;
    ApplyBindTeam(std::nullopt);
}

void LoadScene::CheckTeam(const UpdateBindTeamData& curBindTeamData) {
    VKLog::Info("检测团队，进行数据更新或重新绑定");
    CheckTeaming = true;
    // A cached record may parse and still hold no team; the request then goes out with an empty
    // id.
    const std::string teamId =
        curBindTeamData.team ? curBindTeamData.team->team.value_or("") : std::string();
    SendWithinBudget(
        RequestUrl::Fill(checkTeamUrlFmt, {std::to_string(ACTION_CHECKTEAM), ChannelId(), teamId}),
        &OnCheckTeamAnswer, &OnCheckTeamFailed);
}

// A failed check leaves the cached team and reuse version as they are, so
// the next start checks again.
void LoadScene::OnCheckTeamAnswer(const std::string& body) {
    const std::optional<UpdateBindTeamData> answer = UpdateBindTeamData::ParseAnswer(body);
    if (!answer) {
        OnCheckTeamFailed("the answer is no team record");
        return;
    }
    // A rebound counts as a success too: the team in the answer takes the cached one's place, so
    // both codes must name a team.
    const bool success = answer->code == UpdateBindTeamData::kCodeSuccess ||
                         answer->code == UpdateBindTeamData::kCodeRebound;
    if (success && !answer->team) {
        OnCheckTeamFailed("the success names no team");
        return;
    }
    if (success) {
        CacheTeam(*answer);
        ApplyBindTeam(answer->team);
    } else {
        VKLog::InfoFormat("用户{0}, 检测团队失败", UserId());
        ApplyBindTeam(std::nullopt);
    }
    CheckTeaming = false;
}

void LoadScene::OnCheckTeamFailed(const std::string& error) {
    VKLog::InfoFormat("用户{0}, 检测团队失败{1}", UserId(), LogText::Escape(error));
    CheckTeaming = false;
    ApplyBindTeam(std::nullopt);
}

void LoadScene::CacheTeam(const UpdateBindTeamData& answer) {
    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, answer.ToJsonText());
    // Ties the team to the update record it was confirmed under; BindOrCheck compares this number
    // with the current one to decide whether to check again.
    PrefsDataManager::WriteData(PrefsDefine::AppReuseVersion, gameUpdateData.reuseVersion);
    PrefsDataManager::Save();
}

// --- account ---------------------------------------------------------------

void LoadScene::CheckAccountState(const std::string& account) {
    VKLog::InfoFormat("检测账号{0}状态...", LogText::Escape(account));
    CheckingAccountState = true;
    // The handlers hold their own copy of the name. BindOrCheck passes a string that lives inside
    // gameUpdateAccountData, and OnAccountStateAnswer replaces that record before it logs the
    // name.
    SendWithinBudget(
        RequestUrl::Fill(actAccountUrlFmt,
                         {std::to_string(ACTION_CHECKACCOUNTSTATE), account, ChannelId()}),
        [account](const std::string& body) { OnAccountStateAnswer(account, body); },
        [account](const std::string& error) {
            VKLog::WarnFormat("CheckAccountState failed: {0}", LogText::Escape(error));
            OnAccountStateFailed(account);
        });
}

void LoadScene::OnAccountStateAnswer(const std::string& account, const std::string& body) {
    const std::optional<UpdateBindAccountData> answer = UpdateBindAccountData::ParseAnswer(body);
    if (!answer) {
        VKLog::Warn("CheckAccountState: the answer is no account record");
        OnAccountStateFailed(account);
        return;
    }
    if (answer->code == UpdateBindAccountData::kCodeSuccess &&
        (!answer->account || !answer->account->account)) {
        VKLog::Warn("CheckAccountState: the success names no usable account; the cached one stays");
        OnAccountStateFailed(account);
        return;
    }
    // A readable refusal replaces the record in memory too, but only a success is written to the
    // preferences, so the next start checks the account cached there.
    gameUpdateAccountData = answer;
    if (answer->code != UpdateBindAccountData::kCodeSuccess) {
        VKLog::InfoFormat("检测账号状态失败...{0}", LogText::Escape(account));
        ApplyBindAccount(std::nullopt);
    } else {
        PrefsDataManager::WriteData(PrefsDefine::AppBindAccountData, answer->ToJsonText());
        PrefsDataManager::Save();
        ApplyBindAccount(answer->account);
    }
    CheckingAccountState = false;
}

// gameUpdateAccountData keeps the cached record.
void LoadScene::OnAccountStateFailed(const std::string& account) {
    VKLog::InfoFormat("检测账号状态失败...{0}", LogText::Escape(account));
    CheckingAccountState = false;
    // An unanswered check does not apply the cached account's configuration or state; ads follow
    // the update record for this start.
    ApplyBindAccount(std::nullopt);
}

// --- applying --------------------------------------------------------------

void LoadScene::UseInvitation(const std::optional<InviationCode>& invitation) {
    StrategyManager& strategy = StrategyManager::Instance();
    if (invitation)
        strategy.AddInvitation(*invitation);
    else
        VKLog::Warn("UseInvitation: the record has no ad configuration; keeping a registered one");
    // Activation comes after AddInvitation, so that the code names a configuration already handed
    // over. An absent invitation passes on an empty code.
    strategy.SetActiveInvitation(CodeOf(invitation));
}

void LoadScene::ApplyBindTeam(const std::optional<Team>& teamData) {
    StrategyManager& strategy = StrategyManager::Instance();
    if (teamData) {
        UseInvitation(teamData->invitationCode);
        // A team's own flag decides alone here, even against the update record: team "1" with
        // update "0" leaves ads on.
        strategy.SetAdEnable(IsOne(teamData->adEnable));
        return;
    }
    strategy.SetActiveInvitation(CodeOf(gameUpdateData.invitationCode));
    strategy.SetAdEnable(IsOne(gameUpdateData.adEnable));
}

void LoadScene::ApplyBindAccount(const std::optional<Account>& accountData) {
    StrategyManager& strategy = StrategyManager::Instance();
    if (accountData) {
        UseInvitation(accountData->invitationCode);
        // Unlike a team, an account has no say of its own beyond its state: a normal state with
        // the update flag at "0" still means no ads, and so does any other state with "1".
        strategy.SetAdEnable(accountData->state == Account::kStateNormal &&
                             IsOne(gameUpdateData.adEnable));
        // Only a banned state sets the ban; other abnormal states just lose their ads. The ban is
        // not lifted here when a later record is normal.
        if (accountData->state == Account::kStateBanned)
            strategy.SetBan(true);
        return;
    }
    strategy.SetActiveInvitation(CodeOf(gameUpdateData.invitationCode));
    strategy.SetAdEnable(IsOne(gameUpdateData.adEnable));
}
