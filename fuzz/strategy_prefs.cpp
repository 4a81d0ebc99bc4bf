// What the ad strategy reads back from the preferences: the cool-down
// ("NewAppAdCoolTime", "NewAppAdCoolType", "NewAppLastCloseDate"), the daily
// refresh date ("NewAppLastDateEx"), the rewarded videos left
// ("NewAppRVLeftTimes") and the banner budget ("NewAppBannerLife"), in the
// offline variant, through a start (Init), a login (InitBannerLife,
// RefreshLimitTimes) and frames of play. An input is lines
//
//     <preference key>=<value>
//
// a value that is a whole int32 stored as an int, any other as text (a
// store whose entries have the wrong kind is outside input too). Each
// stored date is also read by LocalDateTime::Parse on its own: a moment read
// writes and reads again as itself.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/LocalDateTime.h"
#include "ads/StrategyManager.h"
#include "backend/InviationCode.h"
#include "engine/core/EngineLog.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

constexpr const char* kKeys[] = {
    PrefsDefine::AppAdCoolTime, PrefsDefine::AppAdCoolType,  PrefsDefine::AppLastCloseDate,
    PrefsDefine::AppLastDate,   PrefsDefine::AppRVLeftTimes, PrefsDefine::AppBannerLife,
};

// The allowance the one registered configuration draws from.
constexpr std::int32_t kLowerLimit = 2;
constexpr std::int32_t kUpperLimit = 5;

void StoreLines(std::string_view input) {
    for (const char* key : kKeys)
        PrefsDataManager::DeleteData(key);
    for (const auto& [key, value] : fuzz_support::KeyValueLines(input)) {
        fuzz_support::StorePreference(key, value);
        if (key == PrefsDefine::AppLastCloseDate || key == PrefsDefine::AppLastDate) {
            if (const auto moment = LocalDateTime::Parse(value)) {
                using namespace std::chrono;
                // Only moments this system could have written are its to read back.
                const auto year = year_month_day(floor<days>(*moment)).year();
                if (year >= std::chrono::year(1971) && year <= std::chrono::year(9000) &&
                    LocalDateTime::Parse(LocalDateTime::ToJson(*moment)) != moment)
                    std::abort();
            }
        }
    }
}

StrategyManager& Start() {
    if (StrategyManager::HasInstance())
        StrategyManager::Instance().Dispose();
    StrategyManager& strategy = StrategyManager::Instance();
    Velkor::Framework::Update::InviationCode code;
    code.invitationCode = "FUZZ";
    code.rewardVideoSlots = "r1,r2";
    code.bannerSlots = "b1";
    code.lowerLimit = kLowerLimit;
    code.upperLimit = kUpperLimit;
    strategy.AddInvitation(code);
    strategy.SetActiveInvitation("FUZZ");
    strategy.SetAdEnable(true);
    return strategy;
}

// What the screens read of it each frame, and what must hold.
void CheckState(const StrategyManager& strategy, std::optional<std::int32_t> storedCool) {
    const std::int32_t shown = strategy.AdCoolTime();
    // Time away never lengthens a cool-down (the manager counts in float
    // seconds: a huge stored count may round up a little).
    if (strategy.IsAdCool() &&
        (shown < 0 || !storedCool ||
         static_cast<double>(shown) > static_cast<double>(static_cast<float>(*storedCool))))
        std::abort();
    (void)strategy.RewardAdEnable();
    (void)strategy.HasStrategy(StrategyType::RewardVideo);
    (void)strategy.AdBannerEnable();
}

std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Unreadable dates and every refresh are logged; printing each would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    const auto root = fuzz_support::PrepareFolders("shudu-fuzz-strategy");
    runtime = std::make_unique<engine::HeadlessRuntime>();
    // The offline variant reads every entry, the banner budget too.
    if (!fuzz_support::LoadDefines(
            *runtime, root,
            R"(<defines><define name="SupportOfflineVersion" value="true"/></defines>)") ||
        !Setting::DefineConfigMgr::SupportOfflineVersion())
        std::abort();
    fuzz_support::DestroyAtExit(runtime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StoreLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::int32_t coolRead = PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, -1);
    const std::optional<std::int32_t> storedCool =
        coolRead > 0 ? std::optional<std::int32_t>(coolRead) : std::nullopt;
    const std::int32_t leftStored = PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1);

    StrategyManager& strategy = Start();
    CheckState(strategy, storedCool);

    strategy.InitBannerLife();
    strategy.RefreshLimitTimes();
    const std::int32_t left = PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1);
    const bool drawn = left >= kLowerLimit && left <= kUpperLimit;
    if (strategy.NotLeftRVTimes() != (left <= 0) || !(drawn || left == leftStored))
        std::abort();
    if (!LocalDateTime::Parse(PrefsDataManager::ReadString(PrefsDefine::AppLastDate, "")))
        std::abort();  // a refresh leaves a date the next start can read

    for (float elapse : {0.0f, 0.5f, 1.0f, 3600.0f, 1e9f}) {
        strategy.OnUpdate(elapse);
        CheckState(strategy, storedCool);
    }
    strategy.ConsumeRVTime();
    return 0;
}
