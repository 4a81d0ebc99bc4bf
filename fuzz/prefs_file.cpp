// The preferences file (prefs.sqlite) as a whole, any bytes in the data
// folder: the store opens it, or moves it aside whole and starts empty, or
// runs in memory. Then the keys read at start-up are read as every kind, a
// change is saved, and a second store on the same folder must read back
// everything the first one held: nothing read is lost by a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/platform/PrefsStore.h"
#include "framework/device/PrefsDefine.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using Velkor::Framework::Device::PrefsDefine;

// What start-up reads, the logger's counters and the unlocked level of each mode.
const std::vector<std::string> kKeys = {
    PrefsDefine::AutoLogin,
    PrefsDefine::AppVersion,
    PrefsDefine::AppReuseVersion,
    PrefsDefine::AppFirstLogin,
    PrefsDefine::AppData,
    PrefsDefine::AppRetryData,
    PrefsDefine::AppLastDate,
    PrefsDefine::AppRVLeftTimes,
    PrefsDefine::AppLastCloseDate,
    PrefsDefine::AppAdCoolType,
    PrefsDefine::AppAdCoolTime,
    PrefsDefine::AppBindTeam,
    PrefsDefine::AppBindAccount,
    PrefsDefine::AppBindTeamData,
    PrefsDefine::AppBindAccountData,
    PrefsDefine::AppBannerLife,
    "LogName",
    "LogTimes",
    "first0",
    "first1",
    "first2",
    "fuzz",
};

struct Reading {
    bool has = false;
    std::int32_t number = 0;
    float real = 0.0f;
    std::string text;

    bool operator==(const Reading& other) const {
        // Floats compare by their bits: a NaN stored must come back a NaN.
        return has == other.has && number == other.number && text == other.text &&
               std::memcmp(&real, &other.real, sizeof real) == 0;
    }
};

std::vector<Reading> ReadAll(const engine::PrefsStore& store) {
    std::vector<Reading> out;
    for (const std::string& key : kKeys) {
        Reading reading;
        reading.has = store.HasKey(key);
        reading.number = store.GetInt(key, -7);
        reading.real = store.GetFloat(key, -7.0f);
        reading.text = store.GetString(key, "-7");
        out.push_back(std::move(reading));
    }
    return out;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A damaged file is logged each time; printing each line would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    folder = fuzz_support::TempFolder("shudu-fuzz-prefs") / "data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / engine::PrefsStore::kDefaultFileName,
                          std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::vector<Reading> before;
    {
        engine::PrefsStore store(folder.string());
        // A file moved aside is kept as it was found.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
                FileText(entry.path()) != bytes)
                std::abort();
        }
        before = ReadAll(store);
        store.SetInt("fuzz", 7);
        const bool saved = store.Save();
        if (!store.isOpen())
            return 0;  // in memory only: nothing on disk to read back
        if (!saved)
            std::abort();
        before = ReadAll(store);
    }
    const engine::PrefsStore again(folder.string());
    if (!again.isOpen() || ReadAll(again) != before)
        std::abort();
    return 0;
}
