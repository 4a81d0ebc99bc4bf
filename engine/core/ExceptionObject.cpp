/*
 * Reads the type and text of an exception held in an exception_ptr. The type comes straight from
 * the pointer; the text needs a rethrow and a catch as std::exception, with fixed fallbacks for
 * other types.
 */
#include "engine/core/ExceptionObject.h"

#include "engine/core/DemangledName.h"

namespace engine {

const std::type_info* ExceptionObject::Type(const std::exception_ptr& error) noexcept {
    // Uses a libstdc++ extension that gives the thrown type without a rethrow.
    return error ? error.__cxa_exception_type() : nullptr;
}

std::string ExceptionObject::TypeName(const std::exception_ptr& error) {
    const std::type_info* type = Type(error);
    return type != nullptr ? DemangledName::Demangle(type->name()) : std::string("unknown");
}

std::string ExceptionObject::Message(const std::exception_ptr& error) {
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return {};
    }
}

std::string ExceptionObject::Describe(const std::exception_ptr& error) {
    if (!error)
        return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // TypeName asks the pointer, so it names the type thrown, not the std::exception base
        // caught here.
        return TypeName(error) + ": " + e.what();
    } catch (...) {
        return TypeName(error) + ": (not a std::exception)";
    }
}

}  // namespace engine
