#pragma once

#include <cstdint>

#include "framework/sdk/ISDK.h"

namespace Velkor::Framework::SDK {

// Without the plug-in there is no SDK to tune or to end the app.
class StandaloneSDK final : public Interface::ISDK {
public:
    void SetLogLevel(std::int32_t) override {}
    void ExitGame() override {}
};

}  // namespace Velkor::Framework::SDK
