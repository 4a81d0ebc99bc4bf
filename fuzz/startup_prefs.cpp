// The preference keys start-up reads, through the boot scene's own start
// routine (LoadScene, no backend configured, so each request fails at once
// as with no network): the update version ("NewAppVersion"), the team cache
// ("NewAppBindTeam", "NewAppBindTeamData", "NewAppReuseVersion") or, in the
// offline variant, the account cache ("NewAppBindAccount",
// "NewAppBindAccountData"); then the cached update record ("NewAppData")
// the way an answer "nothing new" reads it, handed to the ad strategy; and
// the unlocked level of each mode ("first0".."first2") as the level list
// reads it. An input is lines
//
//     <preference key>=<value>
//
// a value that is a whole int32 stored as an int, any other as text; a
// first line "#offline" starts the offline variant. Start-up without a
// backend only reads the caches: every one must be as stored afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/StrategyManager.h"
#include "backend/UpdateData.h"
#include "diagnostics/DefineConfigMgr.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "fuzz/FuzzSupport.h"
#include "screens/LoadScene.h"
#include "screens/Successful.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

const std::vector<std::string> kKeys = {
    PrefsDefine::AppFirstLogin,      PrefsDefine::AppVersion,      PrefsDefine::AppReuseVersion,
    PrefsDefine::AppBindTeam,        PrefsDefine::AppBindTeamData, PrefsDefine::AppBindAccount,
    PrefsDefine::AppBindAccountData, PrefsDefine::AppData,         Successful::FirstKey(0),
    Successful::FirstKey(1),         Successful::FirstKey(2),
};

// The caches start-up must leave as they are when no backend answers.
const std::vector<std::string> kCaches = {
    PrefsDefine::AppVersion,      PrefsDefine::AppReuseVersion, PrefsDefine::AppBindTeam,
    PrefsDefine::AppBindTeamData, PrefsDefine::AppBindAccount,  PrefsDefine::AppBindAccountData,
    PrefsDefine::AppData,
};

// A key as stored, whatever its kind.
std::string Stored(const std::string& key) {
    if (!PrefsDataManager::HasData(key))
        return "<none>";
    const std::int32_t number = PrefsDataManager::ReadInt(key, -1);
    const std::int32_t again = PrefsDataManager::ReadInt(key, -2);
    return number == again ? "int " + std::to_string(number)
                           : "text " + PrefsDataManager::ReadString(key, "");
}

void ForgetStart() {
    if (StrategyManager::HasInstance())
        StrategyManager::Instance().Dispose();
    LoadScene::gameUpdateData = {};
    LoadScene::gameUpdateAccountData.reset();
    LoadScene::AutoLoginWithRealName = false;
}

std::filesystem::path root;
std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Failed requests and odd caches are logged; printing each line would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    root = fuzz_support::PrepareFolders("shudu-fuzz-startup");
    runtime = std::make_unique<engine::HeadlessRuntime>();
    if (!fuzz_support::LoadDefines(*runtime, root, "<defines/>"))
        std::abort();
    LoadScene::backendBaseUrl.clear();
    fuzz_support::DestroyAtExit(runtime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool offline = input.starts_with("#offline\n");
    {
        std::ofstream out(root / "content" / Setting::DefineConfigMgr::kDefineFile,
                          std::ios::binary | std::ios::trunc);
        out << "<defines><define name=\"SupportOfflineVersion\" value=\""
            << (offline ? "true" : "false") << "\"/></defines>";
    }
    for (const std::string& key : kKeys)
        PrefsDataManager::DeleteData(key);
    for (const auto& [key, value] : fuzz_support::KeyValueLines(input))
        fuzz_support::StorePreference(key, value);
    std::vector<std::string> caches;
    for (const std::string& key : kCaches)
        caches.push_back(Stored(key));

    ForgetStart();
    engine::GameObject& boot = engine::GameObject::Create("boot");
    boot.AddComponent<LoadScene>();
    // The routine takes a few frames: the define file, then one frame a step.
    for (int frame = 0; frame < 20; ++frame)
        runtime->Step();
    if (Setting::DefineConfigMgr::SupportOfflineVersion() != offline)
        std::abort();  // the routine never got past the define file
    if (PrefsDataManager::ReadInt(PrefsDefine::AppFirstLogin, 1) != 0)
        std::abort();
    for (std::size_t i = 0; i < kCaches.size(); ++i) {
        if (Stored(kCaches[i]) != caches[i])
            std::abort();
    }
    engine::Object::Destroy(&boot);
    runtime->Step();

    // An answer "nothing new" falls back on the cached record.
    LoadScene::gameUpdateData = Velkor::Framework::Update::UpdateData::Parse(
                                    PrefsDataManager::ReadString(PrefsDefine::AppData, ""))
                                    .value_or(Velkor::Framework::Update::UpdateData{});
    LoadScene::ApplyUpdate();
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.SetActiveInvitation(std::nullopt);
    (void)strategy.HasStrategy(StrategyType::RewardVideo);
    (void)strategy.RewardAdEnable();

    // The level list opens a gated level at once below the stored one.
    for (int mode = 0; mode <= 2; ++mode)
        (void)PrefsDataManager::ReadInt(Successful::FirstKey(mode), 1);
    ForgetStart();
    return 0;
}
