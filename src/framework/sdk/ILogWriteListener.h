#pragma once

#include <string_view>

namespace Velkor::Framework::Interface {

// The plug-in's own log lines, as plain text.
class ILogWriteListener {
public:
    virtual ~ILogWriteListener() = default;
    virtual void onLogDebug(std::string_view msg) = 0;
    virtual void onLogInfo(std::string_view msg) = 0;
    virtual void onLogError(std::string_view msg) = 0;
    virtual void onLogWarning(std::string_view msg) = 0;
};

}  // namespace Velkor::Framework::Interface
