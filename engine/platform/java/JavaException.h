#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/java/JavaObject.h"

namespace engine::java {

// A Java exception raised by a call through the bridge, handed to the C++
// caller unchanged: its class, its message and the Java object itself. The
// JVM has forgotten it (it is no longer pending). what() reads as Java's
// own "java.lang.IllegalStateException: message".
class JavaException : public std::runtime_error {
public:
    JavaException(std::string className, std::optional<std::string> message, JavaObject throwable);

    // With dots: "java.lang.NoSuchMethodError".
    const std::string& ClassName() const { return className_; }
    // getMessage(); std::nullopt when Java answered null.
    const std::optional<std::string>& Message() const { return message_; }
    const JavaObject& Throwable() const { return *throwable_; }

private:
    std::string className_;
    std::optional<std::string> message_;
    // Shared, so that copying the exception (as throwing does) cannot fail.
    std::shared_ptr<const JavaObject> throwable_;
};

}  // namespace engine::java
