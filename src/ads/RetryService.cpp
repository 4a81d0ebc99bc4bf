/*
 * Keeps failed account reports as one count per kind and works them off one request at a time.
 * AddRetry raises a count and stores it; OnUpdate gathers frame time and lets CheckRetry pick a
 * kind; Retry sends that kind's whole count, and OnRetryAnswer subtracts it once accepted. A
 * refused or failed request leaves the counts alone, so a later check sends them again.
 */
#include "ads/RetryService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/AccountReport.h"
#include "backend/BackendState.h"
#include "diagnostics/VKLog.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

void RetryService::Init() {
    const std::string stored = PrefsDataManager::ReadString(PrefsDefine::AppRetryData, "");
    m_retryData = RetryData{};
    if (!stored.empty()) {
        if (std::optional<RetryData> read = RetryData::Parse(stored))
            m_retryData = *read;
        else
            VKLog::Warn(
                "RetryService: the stored retry counts are unreadable; starting from zeros");
    }
    m_bInit = true;
}

bool RetryService::Active(bool init) {
    return init && BackendState::gameUpdateAccountData.has_value();
}

void RetryService::AddRetry(std::int32_t type) {
    if (!Active(m_bInit))
        return;
    // A stored count may already stand at the top of the range: it stays there.
    std::int32_t* count = CountOf(type);
    if (count != nullptr && *count < std::numeric_limits<std::int32_t>::max())
        ++*count;
    Store();
}

float RetryService::SecondsUntilCheck() const {
    if (!Active(m_bInit))
        return std::numeric_limits<float>::infinity();
    // Clamped at zero: with 9.5 s gathered this gives 0.5, and with 10.2 s it gives 0 instead of a
    // negative wait.
    return std::max(static_cast<float>(INTERVAL_TIME) - m_curTime, 0.0f);
}

void RetryService::OnUpdate(float elapseTime) {
    if (!Active(m_bInit))
        return;
    m_curTime += elapseTime;
    if (m_curTime > static_cast<float>(INTERVAL_TIME)) {
        m_curTime = 0;
        CheckRetry();
    }
}

void RetryService::CheckRetry() {
    // The timer has already restarted, so a check skipped here comes round again after another
    // full interval.
    if (InFlight())
        return;
    // One kind per check, in fixed order: bans wait until the view and 20001 counts are both zero.
    if (m_retryData.retryViewAdNum > 0)
        RetryViewAd();
    else if (m_retryData.retry20001Num > 0)
        Retry20001();
    else if (m_retryData.retryBanNum > 0)
        RetryBan();
}

void RetryService::RetryViewAd() {
    Retry(BackendState::RETRY_VIEWAD, m_retryData.retryViewAdNum);
}

void RetryService::Retry20001() {
    Retry(BackendState::RETRY_20001, m_retryData.retry20001Num);
}

void RetryService::RetryBan() {
    Retry(BackendState::RETRY_BAN, m_retryData.retryBanNum);
}

void RetryService::Retry(std::int32_t type, std::int32_t num) {
    auto pending = std::make_shared<Pending>(Pending{type, num});
    const std::weak_ptr<Pending> sent = pending;
    const auto answer = [sent](bool accepted) {
        const std::shared_ptr<Pending> request = sent.lock();
        if (request && HasInstance())
            Instance().OnRetryAnswer(*request, accepted);
    };
    // Set before sending, so an answer that arrives inside SendRetry can clear it. Set afterwards,
    // it would stay behind and block later checks.
    m_inFlight = pending;
    const bool sending = AccountReport::SendRetry(
        type, num, [answer](const std::string& body) { answer(AccountReport::Accepted(body)); },
        [answer](const std::string&) { answer(false); });
    // Nothing was sent, so no answer would free the slot.
    if (!sending)
        m_inFlight.reset();
}

void RetryService::OnRetryAnswer(const Pending& sent, bool accepted) {
    // Copied so that type and num stay readable after the reset, whoever owns the request.
    const Pending request = sent;
    m_inFlight.reset();
    if (!accepted)
        return;
    // Subtracts instead of zeroing: if 3 were sent and the count has since grown to 5, 2 remain.
    // The floor at 0 keeps a smaller count from going negative.
    if (std::int32_t* count = CountOf(request.type))
        *count = *count > request.num ? *count - request.num : 0;
    Store();
    // A ban is marked here only after its retry was accepted.
    if (request.type == BackendState::RETRY_BAN)
        AccountReport::MarkBanned();
}

std::int32_t* RetryService::CountOf(std::int32_t type) {
    switch (type) {
        case BackendState::RETRY_BAN:
            return &m_retryData.retryBanNum;
        case BackendState::RETRY_VIEWAD:
            return &m_retryData.retryViewAdNum;
        case BackendState::RETRY_20001:
            return &m_retryData.retry20001Num;
        default:
            return nullptr;
    }
}

void RetryService::Store() {
    PrefsDataManager::WriteData(PrefsDefine::AppRetryData, m_retryData.ToJsonText());
}
