#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/ICrashLogSDK.h"

namespace Velkor::Framework::SDK {

// The plug-in's "reportException" (int, String, String, String, boolean)V.
// Without a plug-in object nothing happens; what the plug-in raises reaches
// the caller.
class AndroidCrashLogSDK final : public Interface::ICrashLogSDK {
public:
    AndroidCrashLogSDK();

    void ReportException(std::int32_t type, const std::string& name, const std::string& reason,
                         const std::string& stackTrace, bool quitProgram) override;

    engine::java::JavaObject plugin;
};

}  // namespace Velkor::Framework::SDK
