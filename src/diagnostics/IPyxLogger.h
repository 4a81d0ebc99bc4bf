#pragma once

#include <exception>
#include <string_view>

// The logger behind VKLog. Format variants receive the already formatted
// text: formatting happens once, in VKLog, with fmt's positional fields.
class IPyxLogger {
public:
    virtual ~IPyxLogger() = default;
    virtual void Init() = 0;
    virtual void Debug(std::string_view message) = 0;
    virtual void Info(std::string_view message) = 0;
    virtual void Warn(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
    virtual void Debug(std::string_view message, const std::exception& t) = 0;
    virtual void Info(std::string_view message, const std::exception& t) = 0;
    virtual void Warn(std::string_view message, const std::exception& t) = 0;
    virtual void Error(std::string_view message, const std::exception& t) = 0;
    virtual void DebugFormat(std::string_view formatted) = 0;
    virtual void InfoFormat(std::string_view formatted) = 0;
    virtual void WarnFormat(std::string_view formatted) = 0;
    virtual void ErrorFormat(std::string_view formatted) = 0;
};
