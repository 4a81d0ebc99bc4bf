// The stored counts of undelivered account reports ("NewAppRetryData"), read
// by RetryService::Init after login and then counted on, as a phone with
// that text in its preferences would. A record that was read writes a copy
// that reads back as itself; what the service keeps is what the text says,
// or zeros; each failed report adds one without passing the int32 range,
// and the stored copy always reads back as the service's counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/RetryData.h"
#include "ads/RetryService.h"
#include "backend/BackendState.h"
#include "engine/core/EngineLog.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

void CheckRoundTrip(const RetryData& record) {
    const std::optional<RetryData> again = RetryData::Parse(record.ToJsonText());
    if (!again || !(*again == record))
        std::abort();
}

std::int32_t Plus1(std::int32_t count) {
    return count == std::numeric_limits<std::int32_t>::max() ? count : count + 1;
}

void CheckStored(const RetryService& service) {
    const std::optional<RetryData> stored =
        RetryData::Parse(PrefsDataManager::ReadString(PrefsDefine::AppRetryData, ""));
    if (!stored || !(*stored == service.m_retryData))
        std::abort();
}

std::unique_ptr<engine::HeadlessRuntime> runtime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Unreadable counts are logged; printing each would slow the run.
    engine::EngineLog::SetConsoleLevel(engine::LogType::Exception);
    fuzz_support::PrepareFolders("shudu-fuzz-retry");
    runtime = std::make_unique<engine::HeadlessRuntime>();
    // The service counts only while an account record is in force; one
    // without an account sends nothing, so no retry leaves the process.
    BackendState::gameUpdateAccountData.emplace();
    fuzz_support::DestroyAtExit(runtime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<RetryData> parsed = RetryData::Parse(text);
    if (parsed)
        CheckRoundTrip(*parsed);

    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, text);
    RetryService& service = RetryService::Instance();
    service.Init();
    const RetryData read = text.empty() ? RetryData{} : parsed.value_or(RetryData{});
    if (!(service.m_retryData == read))
        std::abort();

    for (std::int32_t type : {BackendState::RETRY_BAN, BackendState::RETRY_VIEWAD,
                              BackendState::RETRY_20001, std::int32_t{7}})
        service.AddRetry(type);
    RetryData expected = read;
    expected.retryBanNum = Plus1(read.retryBanNum);
    expected.retryViewAdNum = Plus1(read.retryViewAdNum);
    expected.retry20001Num = Plus1(read.retry20001Num);
    if (!(service.m_retryData == expected))
        std::abort();
    CheckStored(service);

    // A check is due past ten seconds; without an account nothing is sent.
    service.OnUpdate(RetryService::INTERVAL_TIME + 1.0f);
    if (service.InFlight() || !(service.m_retryData == expected))
        std::abort();
    service.Dispose();
    return 0;
}
