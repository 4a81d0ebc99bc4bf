#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/platform/java/JavaArg.h"

// jni.h's own object type, so that holders of Java objects need no jni.h.
class _jobject;

namespace engine::java {

// What a Java call hands back, as the C++ result type asked for:
//   void                        V
//   std::int32_t                I
//   std::int64_t                J
//   bool                        Z
//   std::optional<std::string>  Ljava/lang/String; (std::nullopt for null)
//   JavaObject                  any object or array type (null allowed)
enum class JavaResultKind { Void, Int, Long, Boolean, String, Object };

// A Java object held by a JNI global reference, or null. Copies hold their
// own reference to the same object; the reference is released when the
// holder goes, from whatever thread that happens on.
//
// Calls name the Java method and its JNI signature exactly, as the Java side
// declares it. Before anything reaches the JVM the arguments and the result
// type are checked against the signature (a mismatch is a programming error:
// std::invalid_argument). Whatever the Java side raises - NoSuchMethodError
// for a wrong name or signature included - is cleared in the JVM and thrown
// to the caller as a JavaException; nothing is swallowed. Calling on a null
// object throws std::logic_error; without a JVM, JavaUnavailable.
//
// Any thread (it is attached to the JVM when needed).
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(const JavaObject& other);
    JavaObject& operator=(const JavaObject& other);
    JavaObject(JavaObject&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
    JavaObject& operator=(JavaObject&& other) noexcept;
    ~JavaObject();

    // Takes a new global reference to `ref` (a local or global reference, or
    // null); the caller keeps and releases its own. For the bridge.
    static JavaObject FromReference(_jobject* ref);

    bool IsNull() const { return ref_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    // The global reference, valid while this holder lives.
    _jobject* get() const { return ref_; }

    // Whether both refer to the same Java object (two nulls do).
    bool IsSameObject(const JavaObject& other) const;
    // The name of the object's class, with dots: "velkor.sdktool.SDKPlugin".
    std::string ClassName() const;

    // The instance method `name` with JNI `signature`.
    template <class R = void, class... A>
    R Call(std::string_view name, std::string_view signature, const A&... args) const {
        return Take<R>(Invoke(Target::Instance, name, signature, {JavaArg(args)...}, KindOf<R>()));
    }
    // The static method `name` of this object's class (for a plug-in whose
    // services are static methods reached through its object).
    template <class R = void, class... A>
    R CallStatic(std::string_view name, std::string_view signature, const A&... args) const {
        return Take<R>(
            Invoke(Target::ObjectClass, name, signature, {JavaArg(args)...}, KindOf<R>()));
    }

    // The instance field `name` of JNI type `signature` ("J", "I", "Z",
    // "Ljava/lang/String;" or another object type).
    template <class R>
    R GetField(std::string_view name, std::string_view signature) const {
        return Take<R>(ReadField(Target::Instance, name, signature, KindOf<R>(), false).value());
    }
    // As GetField, but std::nullopt when the class has no such field.
    template <class R>
    std::optional<R> TryGetField(std::string_view name, std::string_view signature) const {
        auto value = ReadField(Target::Instance, name, signature, KindOf<R>(), true);
        if (!value)
            return std::nullopt;
        return Take<R>(std::move(*value));
    }

protected:
    // The receiver of a call: this object, its class, or this object taken
    // as a class (JavaClass); a constructor of this class.
    enum class Target { Instance, ObjectClass, Class, Constructor };

    using Value = std::variant<std::monostate, std::int32_t, std::int64_t, bool,
                               std::optional<std::string>, JavaObject>;

    Value Invoke(Target target, std::string_view name, std::string_view signature,
                 std::initializer_list<JavaArg> args, JavaResultKind want) const;
    // std::nullopt only when `missingIsEmpty` and the field does not exist.
    std::optional<Value> ReadField(Target target, std::string_view name, std::string_view signature,
                                   JavaResultKind want, bool missingIsEmpty) const;

    template <class R>
    static constexpr JavaResultKind KindOf() {
        if constexpr (std::is_void_v<R>)
            return JavaResultKind::Void;
        else if constexpr (std::is_same_v<R, bool>)
            return JavaResultKind::Boolean;
        else if constexpr (std::is_same_v<R, std::int32_t>)
            return JavaResultKind::Int;
        else if constexpr (std::is_same_v<R, std::int64_t>)
            return JavaResultKind::Long;
        else if constexpr (std::is_same_v<R, std::optional<std::string>>)
            return JavaResultKind::String;
        else if constexpr (std::is_same_v<R, JavaObject>)
            return JavaResultKind::Object;
        else
            static_assert(sizeof(R) == 0,
                          "a Java result is void, int32, int64, bool, optional<string> or "
                          "JavaObject");
    }

    template <class R>
    static R Take(Value&& value) {
        if constexpr (!std::is_void_v<R>)
            return std::get<R>(std::move(value));
    }

private:
    _jobject* ref_ = nullptr;
};

}  // namespace engine::java
