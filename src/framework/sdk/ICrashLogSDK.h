#pragma once

#include <cstdint>
#include <string>

namespace Velkor::Framework::Interface {

// The crash service. With `quitProgram` the app ends once the report is out.
class ICrashLogSDK {
public:
    virtual ~ICrashLogSDK() = default;
    virtual void ReportException(std::int32_t type, const std::string& name,
                                 const std::string& reason, const std::string& stackTrace,
                                 bool quitProgram) = 0;
};

}  // namespace Velkor::Framework::Interface
