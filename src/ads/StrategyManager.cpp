#include "ads/StrategyManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "ads/AdManager.h"
#include "backend/InviationCode.h"
#include "backend/LoadScene.h"
#include "diagnostics/DefineConfigMgr.h"
#include "diagnostics/VKLog.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

namespace {

// The stored close date: a JSON string in ISO 8601 form, read as local time.
std::optional<std::time_t> ParseStoredDate(const std::string& json) {
    std::string text = json;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
    if (in.fail())
        return std::nullopt;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return t;
}

// A full day's banner budget while no account record gives one, seconds.
constexpr std::int32_t kDefaultBannerLife = 1800;

// The local calendar day of a moment as one comparable number, yyyymmdd.
int LocalDay(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

std::string StrategyManager::LocalDateJson() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out << '"' << std::put_time(&local, "%Y-%m-%dT%H:%M:%S");
    std::ostringstream zone;
    zone << std::put_time(&local, "%z");  // +0800
    std::string z = zone.str();
    if (z.size() == 5)
        z.insert(3, ":");
    out << z << '"';
    return out.str();
}

void StrategyManager::Init() {
    m_dicInvitationData.clear();
    CheckAdCoolTime(true);
}

void StrategyManager::AddInvitation(const InvitationData& invitation) {
    if (!m_registrationOrder.contains(invitation.invitationCode))
        m_registrationOrder[invitation.invitationCode] = m_nextRegistration++;
    m_dicInvitationData[invitation.invitationCode] = invitation;
}

void StrategyManager::AddInvitation(const Velkor::Framework::Update::InviationCode& inviationCode) {
    if (!inviationCode.invitationCode) {
        VKLog::Warn("AddInvitation: an ad configuration without a code is not registered");
        return;
    }
    const Velkor::Framework::Update::UpdateData& update = LoadScene::gameUpdateData;
    const std::int64_t seconds = Setting::DefineConfigMgr::SupportOfflineVersion()
                                     ? update.bannerIntervalOffline
                                     : update.bannerInterval;
    // A backend value beyond what milliseconds in an int32 can hold is clamped.
    const auto interval = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds * 1000, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    const std::string appID = inviationCode.appID.value_or("");
    const std::string appType = inviationCode.appType.value_or("");
    struct Kind {
        StrategyType type;
        const char* desc;
        const std::optional<std::string>& slots;
    };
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
            m_activeInvitationData = it->second;
            return;
        }
    }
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
    return it != m_dicInvitationData.end() ? it->second : InvitationData{};
}

bool StrategyManager::HasStrategy(StrategyType type) const {
    if (m_bBan)
        return false;
    const bool hasKind = m_activeInvitationData.strategys.contains(type);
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
        const auto index = static_cast<std::int32_t>(j + 1);
        rule.sort.push_back(index);
        config.suppliers.push_back({appType, pieces[j], appID, index, interval});
    }
    config.rules.push_back(std::move(rule));
    return config;
}

bool StrategyManager::IsCoolEnable() {
    return Setting::DefineConfigMgr::SupportOfflineVersion();
}

std::int32_t StrategyManager::NewDraw() const {
    const std::int32_t low = m_activeInvitationData.lowerLimit;
    const std::int32_t high = m_activeInvitationData.upperLimit;
    // A backend range upside down gives its lower end rather than an
    // undefined distribution.
    if (high <= low)
        return low;
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int32_t>(low, high)(generator);
}

void StrategyManager::RefreshLimitTimes() {
    const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "");
    const std::optional<std::time_t> last = stored.empty() ? std::nullopt : ParseStoredDate(stored);
    if (!last) {
        if (!stored.empty())
            VKLog::Warn(
                "RefreshLimitTimes: the stored refresh date is unreadable; refreshing as on "
                "a first start");
        RefreshLimitTimes(true);
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateJson());
        return;
    }
    const bool isCrossDay = LocalDay(std::time(nullptr)) > LocalDay(*last);
    if (isCrossDay)
        PrefsDataManager::WriteData(PrefsDefine::AppLastDate, LocalDateJson());
    RefreshLimitTimes(isCrossDay);
}

void StrategyManager::RefreshLimitTimes(bool isCrossDay) {
    const std::string& code = m_activeInvitationData.invitationCode;
    if (isCrossDay) {
        m_nLeftRVTimes = NewDraw();
        PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
        ResetBannerLife();
        VKLog::InfoFormat(
            "RefreshLimitTimes isCrossDay:true, RV Left Times:{0}, invitation code:{1}",
            m_nLeftRVTimes, code);
        return;
    }
    m_nLeftRVTimes = PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1);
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
    if (m_nLeftRVTimes <= 0)
        return;
    --m_nLeftRVTimes;
    VKLog::InfoFormat("RV Consume And Left Times is {0}, invitation code:{1}", m_nLeftRVTimes,
                      m_activeInvitationData.invitationCode);
    PrefsDataManager::WriteData(PrefsDefine::AppRVLeftTimes, m_nLeftRVTimes);
}

void StrategyManager::CheckAdCoolTime(bool first) {
    const std::int32_t stored = PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, -1);
    m_fAdCoolTime = static_cast<float>(stored);
    if (stored <= 0)
        return;
    if (first) {
        const std::time_t now = std::time(nullptr);
        const std::time_t closed =
            ParseStoredDate(PrefsDataManager::ReadString(PrefsDefine::AppLastCloseDate, ""))
                .value_or(now);
        m_fAdCoolTime -= static_cast<float>(std::difftime(now, closed) > 0
                                                ? static_cast<long long>(std::difftime(now, closed))
                                                : 0);
    }
    m_bAdCool = m_fAdCoolTime > 0;
    m_adCoolType =
        static_cast<::AdCoolType>(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolType, 0));
}

void StrategyManager::SetCool(std::int32_t coolTime, ::AdCoolType coolType) {
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, coolTime);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<std::int32_t>(coolType));
    PrefsDataManager::Save();
    CheckAdCoolTime(false);
}

void StrategyManager::InitBannerLife() {
    if (!Setting::DefineConfigMgr::SupportOfflineVersion())
        return;
    m_bannerLife = static_cast<float>(
        PrefsDataManager::ReadInt(PrefsDefine::AppBannerLife, kDefaultBannerLife));
}

void StrategyManager::ResetBannerLife() {
    if (!Setting::DefineConfigMgr::SupportOfflineVersion())
        return;
    m_bannerLife = static_cast<float>(kDefaultBannerLife);
}

void StrategyManager::OnUpdate(float elapseTime) {
    if (m_bAdCool) {
        m_fAdCoolTime -= elapseTime;
        PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, AdCoolTime());
        if (m_fAdCoolTime < 0) {
            m_bAdCool = false;
            m_adCoolType = ::AdCoolType::None;
            if (AdManager* ads = AdManager::Instance())
                ads->ADErrorTip = "";
        }
    }
    if (Setting::DefineConfigMgr::SupportOfflineVersion() && m_bannerLife > 0) {
        m_bannerLife -= elapseTime;
        PrefsDataManager::WriteData(PrefsDefine::AppBannerLife,
                                    static_cast<std::int32_t>(m_bannerLife));
        if (m_bannerLife < 0) {
            if (AdManager* ads = AdManager::Instance())
                ads->HideBanner();
        }
    }
}
