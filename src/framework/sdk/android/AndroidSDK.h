#pragma once

#include <cstdint>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/ISDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's "setLogLevel" (I)V and "exitGame" ()V. Does nothing without a
// plug-in object; what the plug-in raises reaches the caller
// (engine::java::JavaException).
class AndroidSDK final : public Interface::ISDK {
public:
    AndroidSDK();

    void SetLogLevel(std::int32_t minLevel) override;
    void ExitGame() override;

    // AndroidHelper's SDKPlugin object, taken at construction.
    engine::java::JavaObject plugin;
};

}  // namespace Velkor::Framework::SDK
