#pragma once

#include <cstdint>
#include <memory>

#include "ads/RetryData.h"
#include "framework/TSingleton.h"

// Re-sends the ad manager's account reports (ban, rewarded video watched,
// 20001 load failure) that could not be delivered: it counts them, keeps the
// counts under "NewAppRetryData" across restarts, and every ten seconds of
// unpaused game time sends the counts of one kind with ACTION_RETRY until
// the backend accepts them. It acts only after Init and while an account
// record is in force (the offline variant).
//
// At most one retry is in flight; on acceptance the number that request
// carried is taken off its count, so reports counted meanwhile stay counted.
// Main thread only.
class RetryService : public Velkor::Framework::Utility::TSingleton<RetryService> {
public:
    static constexpr std::int32_t INTERVAL_TIME = 10;  // seconds between two checks

    ~RetryService() override = default;

    // At login (the framework base also runs it when the instance is made):
    // reads the stored counts; empty or unreadable text gives zeros.
    void Init();
    // A report of kind `type` (BackendState::RETRY_*) failed.
    void AddRetry(std::int32_t type);
    // Per frame with the scaled frame time in seconds (0 while a video plays).
    void OnUpdate(float elapseTime);
    // Scaled seconds until OnUpdate next checks; infinite while inactive.
    float SecondsUntilCheck() const;

    RetryData m_retryData;
    float m_curTime = 0;
    bool m_bInit = false;

    // A retry is waiting for its answer.
    bool InFlight() const { return m_inFlight != nullptr; }

private:
    friend class Velkor::Framework::Utility::TSingleton<RetryService>;
    RetryService() = default;

    // The request waiting for its answer; its callbacks hold it weakly, so
    // an answer after Dispose finds nothing to change.
    struct Pending {
        std::int32_t type = 0;
        std::int32_t num = 0;
    };

    static bool Active(bool init);
    void CheckRetry();
    void RetryViewAd();
    void Retry20001();
    void RetryBan();
    void Retry(std::int32_t type, std::int32_t num);
    void OnRetryAnswer(const Pending& sent, bool accepted);
    std::int32_t* CountOf(std::int32_t type);
    void Store();

    std::shared_ptr<Pending> m_inFlight;
};
