#pragma once

#include "framework/TSingleton.h"

// Re-sends the account reports of the ad manager that could not be
// delivered. The counting and re-sending come with the ad manager's
// backend reports; until then the service only records that login has
// started it. Main thread only.
class RetryService : public Velkor::Framework::Utility::TSingleton<RetryService> {
public:
    ~RetryService() override = default;

    // After login. Safe to call again: the framework base also calls it when
    // the instance is made.
    void Init();

    bool m_bInit = false;

private:
    friend class Velkor::Framework::Utility::TSingleton<RetryService>;
    RetryService() = default;
};
