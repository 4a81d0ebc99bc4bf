#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::java {

class JavaObject;

// One argument of a Java call, as written at the call site: int32 (Java
// int), int64 (long), bool (boolean), text (String; a null const char* is a
// null String), a JavaObject, or nullptr (a null object). Other C++ types
// have no conversion here on purpose, so a size_t or an enum does not slip
// through as some number: cast it to the Java type the signature names.
//
// It borrows what it refers to: make it only as a temporary of the call.
class JavaArg {
public:
    enum class Kind { Int, Long, Boolean, String, Object, Null };

    JavaArg(std::int32_t value) : kind_(Kind::Int), number_(value) {}
    JavaArg(std::int64_t value) : kind_(Kind::Long), number_(value) {}
    JavaArg(bool value) : kind_(Kind::Boolean), number_(value ? 1 : 0) {}
    JavaArg(std::string_view text) : kind_(Kind::String), text_(text) {}
    JavaArg(const std::string& text) : kind_(Kind::String), text_(text) {}
    JavaArg(const char* text)
        : kind_(text != nullptr ? Kind::String : Kind::Null),
          text_(text != nullptr ? std::string_view(text) : std::string_view()) {}
    JavaArg(const JavaObject& object) : kind_(Kind::Object), object_(&object) {}
    JavaArg(std::nullptr_t) : kind_(Kind::Null) {}

    Kind kind() const { return kind_; }
    std::int64_t number() const { return number_; }
    std::string_view text() const { return text_; }
    const JavaObject* object() const { return object_; }

    // "int", "String", ... for error messages.
    const char* KindName() const;

private:
    Kind kind_;
    std::int64_t number_ = 0;
    std::string_view text_;
    const JavaObject* object_ = nullptr;
};

}  // namespace engine::java
