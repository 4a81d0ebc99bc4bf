#pragma once

#include <cstdint>
#include <string>

#include "framework/sdk/ICrashLogSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's "reportException". Until the Java bridge is in place it does
// nothing.
class AndroidCrashLogSDK final : public Interface::ICrashLogSDK {
public:
    void ReportException(std::int32_t, const std::string&, const std::string&, const std::string&,
                         bool) override {}
};

}  // namespace Velkor::Framework::SDK
