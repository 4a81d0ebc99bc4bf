#pragma once

#include <cstdint>

#include "framework/sdk/ISDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's "setLogLevel" and "exitGame". Until the Java bridge is in
// place it has no plug-in object and, as without one, does nothing.
class AndroidSDK final : public Interface::ISDK {
public:
    void SetLogLevel(std::int32_t) override {}
    void ExitGame() override {}
};

}  // namespace Velkor::Framework::SDK
