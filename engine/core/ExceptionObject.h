#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace engine {

// What can be read from a caught exception without knowing its type.
class ExceptionObject {
public:
    // The type that was thrown; nullptr for an empty `error`.
    static const std::type_info* Type(const std::exception_ptr& error) noexcept;
    // Demangled and qualified ("std::out_of_range"); "unknown" for an empty `error`.
    static std::string TypeName(const std::exception_ptr& error);
    // what() of a std::exception; empty for anything else.
    static std::string Message(const std::exception_ptr& error);
    // "<type>: <what()>", or "<type>: (not a std::exception)".
    static std::string Describe(const std::exception_ptr& error);
};

}  // namespace engine
