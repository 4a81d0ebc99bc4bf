#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Velkor::Framework::STL {

// The list containers report bad arguments by throwing these. Each carries
// the message key of the failed check ("ArgumentOutOfRange_Index", ...) and
// the name of the offending argument; callers and tests match on those two,
// what() is only for people reading a log.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(std::string messageKey, std::string paramName = {})
        : ArgumentException("ArgumentException", std::move(messageKey), std::move(paramName)) {}

    const std::string& messageKey() const noexcept { return m_sMessageKey; }
    const std::string& paramName() const noexcept { return m_sParamName; }

protected:
    ArgumentException(const char* kind, std::string messageKey, std::string paramName)
        : std::invalid_argument(describe(kind, messageKey, paramName)),
          m_sMessageKey(std::move(messageKey)),
          m_sParamName(std::move(paramName)) {}

private:
    static std::string describe(const char* kind, const std::string& key,
                                const std::string& param) {
        std::string text = std::string(kind) + ": " + key;
        if (!param.empty())
            text += " (parameter '" + param + "')";
        return text;
    }

    std::string m_sMessageKey;
    std::string m_sParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("ArgumentNullException", "ArgumentNull_Generic", std::move(paramName)) {
    }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(std::string paramName, std::string messageKey)
        : ArgumentException("ArgumentOutOfRangeException", std::move(messageKey),
                            std::move(paramName)) {}
};

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(std::string messageKey)
        : std::logic_error("InvalidOperationException: " + messageKey),
          m_sMessageKey(std::move(messageKey)) {}

    const std::string& messageKey() const noexcept { return m_sMessageKey; }

private:
    std::string m_sMessageKey;
};

}  // namespace Velkor::Framework::STL
