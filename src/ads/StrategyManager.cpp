/*
 * Answers whether an ad of a kind may be requested, from one active configuration and a set of
 * limits kept in memory and mirrored in PrefsDataManager. Configurations are registered by code,
 * SetActiveInvitation copies one of them, and the daily refresh draws the rewarded-video allowance
 * from that copy's limits, so activation has to come before RefreshLimitTimes. CheckAdCoolTime
 * loads a cool-down from the store, and SetCool starts one by writing it there and loading it
 * back. OnUpdate counts the cool-down and the banner time down, stores them and hides the banner
 * when its time is used up.
 */
#include "ads/StrategyManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "ads/AdManager.h"
#include "ads/LocalDateTime.h"
#include "backend/BackendState.h"
#include "backend/InviationCode.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/VKLog.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

namespace {

// A full day's banner budget and the video interval while no account record
// gives them, seconds.
constexpr std::int32_t kDefaultBannerLife = 1800;
constexpr std::int32_t kDefaultRVInterval = 90;

bool OfflineVariant() {
    return Setting::DefineConfigMgr::SupportOfflineVersion();
}

// Whole seconds, truncated toward zero, held inside int32. The float nearest
// INT32_MAX is 2^31, one past it: a stored INT32_MAX comes back as that.
std::int32_t WholeSeconds(float seconds) {
    constexpr float kPastMax = 2147483648.0f;
    // NaN fails both range tests below and would reach the cast, which is undefined for a value
    // that int32 cannot hold.
    if (std::isnan(seconds))
        return 0;
    if (seconds >= kPastMax)
        return std::numeric_limits<std::int32_t>::max();
    // -2^31 is exactly INT32_MIN and may be cast, so this test is strict while the upper one is
    // not.
    if (seconds < -kPastMax)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

std::int32_t StrategyManager::AdCoolTime() const {
    return WholeSeconds(m_fAdCoolTime);
}

std::string StrategyManager::LocalDateJson() {
    return LocalDateTime::NowJson();
}

void StrategyManager::Init() {
    m_dicInvitationData.clear();
    CheckAdCoolTime(true);
}

// --- registration and activation ---------------------------------------------------

void StrategyManager::AddInvitation(const InvitationData& invitation) {
    // A code keeps its first number when it is registered again, even after ClearInvitations, so
    // replacing its data does not change which code counts as the first.
    if (!m_registrationOrder.contains(invitation.invitationCode))
        m_registrationOrder[invitation.invitationCode] = m_nextRegistration++;
    m_dicInvitationData[invitation.invitationCode] = invitation;
}

void StrategyManager::AddInvitation(const Velkor::Framework::Update::InviationCode& inviationCode) {
    if (!inviationCode.invitationCode) {
        VKLog::Warn("AddInvitation: an ad configuration without a code is not registered");
        return;
    }
    const Velkor::Framework::Update::UpdateData& update = BackendState::gameUpdateData;
    // Held in 64 bits for the multiplication: 3,000,000 s becomes 3,000,000,000 ms, which is then
    // clamped to 2,147,483,647 instead of overflowing.
    const std::int64_t seconds =
        OfflineVariant() ? update.bannerIntervalOffline : update.bannerInterval;
    // A backend value beyond what milliseconds in an int32 can hold is clamped.
    const auto interval = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds * 1000, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    const std::string appID = inviationCode.appID.value_or("");
    const std::string appType = inviationCode.appType.value_or("");
    struct Kind {
        StrategyType type;
        const char* desc;
        // Refers into the caller's inviationCode, which outlives this local table.
        const std::optional<std::string>& slots;
    };
    // Ties each kind to its rule tag and slot list. A kind without a row here gets no strategy
    // from a backend configuration.
    const Kind kinds[] = {
        {StrategyType::Banner, "banner", inviationCode.bannerSlots},
        {StrategyType::Feed, "feed", inviationCode.feedSlots},
        {StrategyType::RewardVideo, "reward", inviationCode.rewardVideoSlots},
        {StrategyType::Interstitial, "inter", inviationCode.interSlots},
        {StrategyType::Splash, "splash", inviationCode.splashSlots},
    };
    InvitationData invitation;
    invitation.invitationCode = *inviationCode.invitationCode;
    invitation.lowerLimit = inviationCode.lowerLimit;
    invitation.upperLimit = inviationCode.upperLimit;
    for (const Kind& kind : kinds) {
        const std::string slots = kind.slots.value_or("");
        // An absent list and an empty one both leave the kind out of the map, which HasStrategy
        // reads as "no ad of this kind". A lone "," is not empty and gives two suppliers with
        // empty ad spots.
        if (HasSlot(slots))
            invitation.strategys[kind.type] =
                GetStrategy(kind.desc, appID, appType, slots, interval);
    }
    AddInvitation(invitation);
}

void StrategyManager::SetActiveInvitation(std::optional<std::string_view> bindInvitationCode) {
    if (bindInvitationCode) {
        if (auto it = m_dicInvitationData.find(std::string(*bindInvitationCode));
            it != m_dicInvitationData.end()) {
            // This is a copy: registering the same code again later does not change the active
            // configuration until it is activated once more.
            m_activeInvitationData = it->second;
            return;
        }
    }
    // The map is sorted by code, not by registration, so the lowest registration number has to be
    // searched for. With "b" registered first and "a" second, the loop meets "a" (1) before "b"
    // (0), and "b" wins.
    const InvitationData* first = nullptr;
    int firstOrder = 0;
    for (const auto& [code, data] : m_dicInvitationData) {
        const int order = m_registrationOrder[code];
        if (first == nullptr || order < firstOrder) {
            first = &data;
            firstOrder = order;
        }
    }
    m_activeInvitationData = first != nullptr ? *first : InvitationData{};
}

bool StrategyManager::HasInvitation(const std::string& bindInvitationCode) const {
    return m_dicInvitationData.contains(bindInvitationCode);
}

InvitationData StrategyManager::GetInvitation(const std::string& bindInvitationCode) const {
    auto it = m_dicInvitationData.find(bindInvitationCode);
    // An unknown code gives a default configuration, not an error; HasInvitation tells the two
    // cases apart.
    return it != m_dicInvitationData.end() ? it->second : InvitationData{};
}

// --- questions ---------------------------------------------------------------------

bool StrategyManager::HasStrategy(StrategyType type) const {
    if (m_bBan)
        return false;
    const bool hasKind = m_activeInvitationData.strategys.contains(type);
    // Only rewarded videos are held back by the daily allowance and the cool-down; the other kinds
    // need just the ad switch and a strategy.
    if (type == StrategyType::RewardVideo)
        return m_bEnableAd && m_nLeftRVTimes > 0 && !m_bAdCool && hasKind;
    return m_bEnableAd && hasKind;
}

std::string StrategyManager::GetStrategy(StrategyType type) const {
    auto it = m_activeInvitationData.strategys.find(type);
    return it != m_activeInvitationData.strategys.end() ? it->second.ToString() : std::string();
}

StrategyConfig StrategyManager::GetStrategy(const std::string& desc, const std::string& appID,
                                            const std::string& appType, const std::string& slots,
                                            std::int32_t interval) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        // With no comma left, find gives npos, and npos - from still reaches past the end, so
        // substr takes the rest. "a,,b" gives "a", "" and "b", and an empty text gives one empty
        // piece.
        const std::size_t comma = slots.find(',', from);
        pieces.push_back(slots.substr(from, comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    StrategyConfig config;
    StrategyConfig::RuleConfig rule;
    rule.tag = desc;
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        // The same 1-based number goes into the rule's sort and the supplier's index, so the two
        // stay in step. For "a,,b" both run 1, 2, 3, the empty piece keeping its place.
        const auto index = static_cast<std::int32_t>(j + 1);
        rule.sort.push_back(index);
        config.suppliers.push_back({appType, pieces[j], appID, index, interval});
    }
    config.rules.push_back(std::move(rule));
    return config;
}

bool StrategyManager::IsCoolEnable() {
    return OfflineVariant();
}

std::int32_t StrategyManager::GetRVInterval() {
    const auto& record = BackendState::gameUpdateAccountData;
    return record ? record->rvInterval : kDefaultRVInterval;
}

// --- daily allowance -----------------------------------------------------------------

std::int32_t StrategyManager::NewDraw() {
    // Both ends can be drawn: limits 3 and 5 give 3, 4 or 5. The distribution requires low <=
    // high, so a lower limit of 5 with an upper one of 3 must not reach it and gives 5 directly.
    const std::int32_t low = m_activeInvitationData.lowerLimit;
    const std::int32_t high = m_activeInvitationData.upperLimit;
    // A range upside down gives its lower end; a negative allowance is none
    // (-1 stored would mean "draw again" at every refresh).
    const std::int32_t drawn =
        high <= low ? low : std::uniform_int_distribution<std::int32_t>(low, high)(m_random);
    return std::max(drawn, 0);
}

void StrategyManager::ApplyLocalInvitation() {
    // Any registered configuration keeps the local one out, including the local one itself after
    // an earlier refresh, so this takes effect once until the registrations are cleared.
    if (!s_localInvitation || !m_dicInvitationData.empty())
        return;
    AddInvitation(*s_localInvitation);
    SetActiveInvitation(s_localInvitation->invitationCode);
    SetAdEnable(true);
    VKLog::InfoFormat("No backend ad configuration; using the local one, invitation code:{0}",
                      s_localInvitation->invitationCode);
}

void StrategyManager::RefreshLimitTimes() {
    // Has to run before the allowance is drawn, because NewDraw reads the limits of the active
    // configuration.
    ApplyLocalInvitation();
    const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "");
    const std::optional<LocalDateTime::TimePoint> last =
        stored.empty() ? std::nullopt : LocalDateTime::Parse(stored);
    if (!last) {
        if (!stored.empty())
            VKLog::Warn(
                "RefreshLimitTimes: the stored refresh date is unreadable; refreshing as on "
                "a first start");
        RefreshLimitTimes(true);
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateJson());
        return;
    }
    // Read once, so that the day compared and the date stored are the same moment even when
    // midnight passes in between.
    const LocalDateTime::TimePoint now = LocalDateTime::Now();
    // A stored day after today means the clock was set back since: that day
    // is not "yet to come" but a new day, or the allowance would not refill
    // until the clock caught up with it.
    const bool isCrossDay = LocalDateTime::LocalDay(now) != LocalDateTime::LocalDay(*last);
    if (isCrossDay)
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateTime::ToJson(now));
    RefreshLimitTimes(isCrossDay);
}

void StrategyManager::RefreshLimitTimes(bool isCrossDay) {
    const std::string& code = m_activeInvitationData.invitationCode;
    if (isCrossDay) {
        // The new draw replaces what was left from the day before; unused videos do not add up.
        m_nLeftRVTimes = NewDraw();
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
        ResetBannerLife();
        VKLog::InfoFormat(
            "RefreshLimitTimes isCrossDay:true, RV Left Times:{0}, invitation code:{1}",
            m_nLeftRVTimes, code);
        return;
    }
    m_nLeftRVTimes = PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1);
    // -1 is what a missing key reads as. A stored 0 is a spent allowance and stays 0, so a restart
    // on the same day does not refill it.
    if (m_nLeftRVTimes == -1) {
        m_nLeftRVTimes = NewDraw();
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
        VKLog::InfoFormat("New Device, RV Left Times:{0}, invitation code:{1}", m_nLeftRVTimes,
                          code);
        return;
    }
    VKLog::InfoFormat("RefreshLimitTimes isCrossDay:false, RV Left Times:{0}, invitation code:{1}",
                      m_nLeftRVTimes, code);
}

void StrategyManager::ConsumeRVTime() {
    // Stops at 0: one step further would store -1, which the next refresh takes for a new device
    // and answers with a fresh draw.
    if (m_nLeftRVTimes <= 0)
        return;
    --m_nLeftRVTimes;
    VKLog::InfoFormat("RV Consume And Left Times is {0}, invitation code:{1}", m_nLeftRVTimes,
                      m_activeInvitationData.invitationCode);
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
    // A video's reward is handed out: the spent allowance must outlive a kill.
    PrefsDataManager::Save();
}

// --- cool-downs --------------------------------------------------------------------

void StrategyManager::CheckAdCoolTime(bool first) {
    const std::int32_t stored = PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, -1);
    m_fAdCoolTime = static_cast<float>(stored);
    // Returns before m_bAdCool and m_adCoolType are touched. When SetCool puts 0 in place of a
    // running cool-down, the flag therefore stays set until OnUpdate takes the time below zero.
    if (stored <= 0)
        return;
    if (first) {
        // With 90 s stored, a close 30 s ago leaves 60 s, and one 120 s ago gives -30, which
        // counts as ended. An unreadable close date falls back to now, so the full 90 s remain.
        const LocalDateTime::TimePoint now = LocalDateTime::Now();
        const LocalDateTime::TimePoint closed =
            LocalDateTime::Parse(PrefsDataManager::ReadString(PrefsDefine::AppLastCloseDate, ""))
                .value_or(now);
        // A close date in the future (the clock was set back) counts as now:
        // it must not lengthen the cool-down.
        const auto away = std::chrono::duration_cast<std::chrono::seconds>(now - closed).count();
        m_fAdCoolTime -= static_cast<float>(std::max<long long>(away, 0));
    }
    m_bAdCool = m_fAdCoolTime > 0;
    if (!m_bAdCool) {
        // Ran out while the game was closed: cleared where it is stored, or
        // the next start would count it from the full time again.
        ClearStoredCool();
        PrefsDataManager::Save();
        return;
    }
    m_adCoolType =
        static_cast<::AdCoolType>(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolType, 0));
}

void StrategyManager::ClearStoredCool() {
    // Leaves m_bAdCool and m_fAdCoolTime to the caller, and does not save: CheckAdCoolTime saves
    // right after it, while OnUpdate leaves the writes for a later save.
    m_adCoolType = ::AdCoolType::None;
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, 0);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType,
                                static_cast<std::int32_t>(::AdCoolType::None));
}

void StrategyManager::SetCool(std::int32_t coolTime, ::AdCoolType coolType) {
    // The store comes first because CheckAdCoolTime reads the new values back from it. It is
    // called with false, since no time away may be taken off a cool-down that starts now.
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, coolTime);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<std::int32_t>(coolType));
    PrefsDataManager::Save();
    CheckAdCoolTime(false);
}

// --- banner budget -----------------------------------------------------------------

void StrategyManager::InitBannerLife() {
    if (!OfflineVariant())
        return;
    m_bannerLife = static_cast<float>(
        PrefsDataManager::ReadInt(PrefsDefine::AppBannerLife, kDefaultBannerLife));
}

void StrategyManager::ResetBannerLife() {
    if (!OfflineVariant())
        return;
    const auto& record = BackendState::gameUpdateAccountData;
    // Changes the budget in memory alone; OnUpdate stores it when it next counts it down.
    // InitBannerLife called before that would bring the old stored budget back, so it belongs
    // ahead of the daily refresh.
    m_bannerLife = static_cast<float>(record ? record->bannerLife : kDefaultBannerLife);
}

// --- per frame -----------------------------------------------------------------------

void StrategyManager::WriteIfChanged(const char* key, std::int32_t value) {
    // The store marks every write for the next save; a value that is already
    // there is not written again.
    if (PrefsDataManager::ReadInt(key, std::numeric_limits<std::int32_t>::min()) != value)
        PrefsDataManager::WriteData(key, value);
}

namespace {
// Until a countdown read in whole seconds (truncated) next shows another.
float untilNextWholeSecond(float seconds) {
    // 12.25 gives 0.25. A whole 12.0 gives 0, because the slightest further step already shows 11.
    return seconds - std::trunc(seconds);
}
}  // namespace

float StrategyManager::SecondsUntilChange() const {
    float due = std::numeric_limits<float>::infinity();
    // A cool-down below zero would give a negative wait, so -0.25 is raised to 0, meaning the
    // change is due now.
    if (m_bAdCool)
        due = std::max(untilNextWholeSecond(m_fAdCoolTime), 0.0f);
    // The earlier change wins: 0.7 s for the cool-down and 0.2 s for the banner give 0.2. When
    // neither runs, infinity is left standing.
    if (OfflineVariant() && m_bannerLife > 0)
        due = std::min(due, untilNextWholeSecond(m_bannerLife));
    return due;
}

void StrategyManager::OnUpdate(float elapseTime) {
    if (m_bAdCool) {
        m_fAdCoolTime -= elapseTime;
        WriteIfChanged(PrefsDefine::AppAdCoolTime, WholeSeconds(m_fAdCoolTime));
        // At exactly 0 the cool-down still holds, although AdCoolTime already shows 0; it ends on
        // the first frame that takes it below.
        if (m_fAdCoolTime < 0) {
            m_bAdCool = false;
            ClearStoredCool();
            // The countdown also runs without an AdManager, so its absence only skips clearing the
            // tip.
            if (AdManager* ads = AdManager::Instance())
                ads->ADErrorTip.clear();
        }
    }
    // Once the budget is used up this block is skipped, so the banner is hidden on the one frame
    // that reaches the end and not again until the budget is refilled.
    if (OfflineVariant() && m_bannerLife > 0) {
        m_bannerLife -= elapseTime;
        WriteIfChanged(PrefsDefine::AppBannerLife, WholeSeconds(m_bannerLife));
        // Used up at exactly 0 too: the countdown stops there.
        if (m_bannerLife <= 0) {
            if (AdManager* ads = AdManager::Instance())
                ads->HideBanner();
        }
    }
}
