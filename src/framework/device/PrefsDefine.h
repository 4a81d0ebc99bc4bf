#pragma once

namespace Velkor::Framework::Device {

// Every preference key the system uses, letter for letter as stored. The
// logger's own "LogName" and "LogTimes" live in the same store but are not
// written through PrefsDataManager.
struct PrefsDefine {
    static constexpr const char* AutoLogin = "NewAutoLogin";                // int, 1 after a login
    static constexpr const char* AppVersion = "NewAppVersion";              // int
    static constexpr const char* AppReuseVersion = "NewAppReuseVersion";    // int
    static constexpr const char* AppFirstLogin = "NewAppFirstLogin";        // int, default 1
    static constexpr const char* AppData = "NewAppData";                    // JSON text
    static constexpr const char* AppRetryData = "NewAppRetryData";          // JSON text
    static constexpr const char* AppLastDate = "NewAppLastDateEx";          // text
    static constexpr const char* AppRVLeftTimes = "NewAppRVLeftTimes";      // int, default -1
    static constexpr const char* AppLastCloseDate = "NewAppLastCloseDate";  // text
    static constexpr const char* AppAdCoolType = "NewAppAdCoolType";        // int
    static constexpr const char* AppAdCoolTime = "NewAppAdCoolTime";        // int, default -1
    static constexpr const char* AppDenyPermission = "NewAppDenyPermission";    // reserved
    static constexpr const char* AppBindTeam = "NewAppBindTeam";                // int
    static constexpr const char* AppBindAccount = "NewAppBindAccount";          // int
    static constexpr const char* AppBindTeamData = "NewAppBindTeamData";        // JSON text
    static constexpr const char* AppBindAccountData = "NewAppBindAccountData";  // JSON text
    static constexpr const char* AppBannerLife = "NewAppBannerLife";            // int, default 1800
};

}  // namespace Velkor::Framework::Device
