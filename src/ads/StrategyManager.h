#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "ads/AdCoolType.h"
#include "ads/InvitationData.h"
#include "ads/StrategyType.h"
#include "framework/TSingleton.h"

namespace Velkor::Framework::Update {
struct InviationCode;
}

// Decides whether an ad of a kind may be requested and with which ad spots,
// and keeps the limits: ads switched on, the account ban, the daily
// rewarded-video allowance with its cool-downs and, in the offline variant,
// the daily banner time. Cool-downs survive restarts through
// "NewAppAdCoolTime", "NewAppAdCoolType" and "NewAppLastCloseDate".
// Main thread only.
class StrategyManager : public Velkor::Framework::Utility::TSingleton<StrategyManager> {
public:
    ~StrategyManager() override = default;

    void Init();

    // Registers (or replaces in place) an ad configuration under its code.
    void AddInvitation(const InvitationData& invitation);
    // Registers a backend configuration: one strategy per ad kind it has
    // slots for, with the current update record's banner interval. One
    // without a code is logged and not registered.
    void AddInvitation(const Velkor::Framework::Update::InviationCode& inviationCode);
    // Activates a copy of the registered code, else of the first registered
    // one, else an empty configuration. An absent code is not registered.
    void SetActiveInvitation(std::optional<std::string_view> bindInvitationCode);
    bool HasInvitation(const std::string& bindInvitationCode) const;
    InvitationData GetInvitation(const std::string& bindInvitationCode) const;
    void ClearInvitations() { m_dicInvitationData.clear(); }

    void SetAdEnable(bool adEnable) { m_bEnableAd = adEnable; }
    void SetBan(bool bBan) { m_bBan = bBan; }

    // Whether an ad of this kind may be requested now.
    bool HasStrategy(StrategyType type) const;
    // The active strategy text of the kind; empty when it has none.
    std::string GetStrategy(StrategyType type) const;
    // One strategy over a comma-separated slot list (empty pieces kept);
    // `interval` in milliseconds goes to every supplier.
    static StrategyConfig GetStrategy(const std::string& desc, const std::string& appID,
                                      const std::string& appType, const std::string& slots,
                                      std::int32_t interval);
    static bool HasSlot(std::string_view slots) { return !slots.empty(); }

    bool IsAdCool() const { return m_bAdCool; }
    bool IsBan() const { return m_bBan; }
    // Remaining cool-down in whole seconds, truncated toward zero.
    std::int32_t AdCoolTime() const;
    ::AdCoolType AdCoolType() const { return m_adCoolType; }
    bool AdEnable() const { return m_bEnableAd; }
    bool RewardAdEnable() const { return m_bEnableAd && m_nLeftRVTimes > 0 && !m_bAdCool; }
    bool NotLeftRVTimes() const { return m_nLeftRVTimes <= 0; }
    bool AdBannerEnable() const { return m_bannerLife > 0; }
    // Whether the rewarded-video interval limit applies (offline variant).
    static bool IsCoolEnable();
    // Seconds from a rewarded-video request to its close below which a
    // cool-down follows: the account record's rvInterval, 90 without one.
    static std::int32_t GetRVInterval();

    // The daily refresh, at login and after a new binding: a new allowance on
    // the first refresh and on a later local day than the stored one.
    void RefreshLimitTimes();
    // Second half of the daily refresh: a new allowance on a new day or a
    // new device, else the stored one.
    void RefreshLimitTimes(bool isCrossDay);
    // One rewarded video was earned.
    void ConsumeRVTime();
    // Loads the stored cool-down; `first` (start-up only) also counts the
    // time since the app last closed against it.
    void CheckAdCoolTime(bool first);
    // Starts a cool-down of `coolTime` seconds, replacing a running one.
    void SetCool(std::int32_t coolTime, ::AdCoolType coolType);
    // Banner budget of the offline variant (the team variant keeps none, and
    // both do nothing there): the stored budget at login, and a full day's on
    // a new day, the account record's bannerLife (1800 s without one).
    void InitBannerLife();
    void ResetBannerLife();
    // Per frame with the scaled frame time in seconds (0 while a video plays).
    // Writes the running countdowns to the store whenever their whole
    // seconds change; allocates nothing otherwise.
    void OnUpdate(float elapseTime);
    // Scaled seconds until OnUpdate next changes what it keeps or shows: the
    // cool-down's next whole second or its end, the banner's; infinite when
    // nothing counts down.
    float SecondsUntilChange() const;

    // The current local date-time in its stored form (LocalDateTime).
    static std::string LocalDateJson();

    // An ad configuration that stands in for the backend's (the desktop's
    // demo ad part without a backend): when the daily refresh finds nothing
    // registered, it registers this one, makes it active and switches ads
    // on. Kept across Dispose, as a setting of the run.
    static void UseLocalInvitation(std::optional<InvitationData> invitation) {
        s_localInvitation = std::move(invitation);
    }

    std::map<std::string, InvitationData> m_dicInvitationData;
    InvitationData m_activeInvitationData;
    std::int32_t m_nLeftRVTimes = 0;
    bool m_bEnableAd = false;
    float m_fAdCoolTime = 0;
    bool m_bAdCool = false;
    ::AdCoolType m_adCoolType = ::AdCoolType::None;
    bool m_bBan = false;
    float m_bannerLife = 0;

private:
    friend class Velkor::Framework::Utility::TSingleton<StrategyManager>;
    StrategyManager() = default;

    // One of lowerLimit ... upperLimit of the active invitation, at least 0.
    std::int32_t NewDraw();
    void ApplyLocalInvitation();
    static void WriteIfChanged(const char* key, std::int32_t value);
    // Forgets an ended cool-down, in memory and in the store.
    void ClearStoredCool();

    // Codes in registration order, for "the one registered first".
    std::map<std::string, int> m_registrationOrder;
    int m_nextRegistration = 0;
    std::mt19937 m_random{std::random_device{}()};
    inline static std::optional<InvitationData> s_localInvitation;
};
