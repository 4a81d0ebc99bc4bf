#pragma once

#include <string>
#include <string_view>

#include "engine/platform/java/JavaObject.h"

namespace engine::java {

// A Java class held by a global reference: its static methods and fields,
// and new objects of it. Same rules as JavaObject for calls and failures.
class JavaClass : public JavaObject {
public:
    JavaClass() = default;

    // The class called `name`, with dots or slashes ("velkor.sdktool.SDKPlugin",
    // "java/lang/Exception"). Throws JavaException (NoClassDefFoundError) when
    // the JVM has none. Found classes are kept for the process, so threads
    // attached later (whose class loader may not see the app's classes, as
    // on Android) find them too once any thread has looked them up.
    static JavaClass Find(std::string_view name);

    // The name with dots.
    const std::string& Name() const { return name_; }

    // The static method `name` of this class.
    template <class R = void, class... A>
    R CallStatic(std::string_view name, std::string_view signature, const A&... args) const {
        return Take<R>(Invoke(Target::Class, name, signature, {JavaArg(args)...}, KindOf<R>()));
    }

    // A new object made by the constructor with `signature` ("(Ljava/lang/String;)V").
    template <class... A>
    JavaObject New(std::string_view signature, const A&... args) const {
        return Take<JavaObject>(Invoke(Target::Constructor, "<init>", signature, {JavaArg(args)...},
                                       JavaResultKind::Object));
    }

    template <class R>
    R GetStaticField(std::string_view name, std::string_view signature) const {
        return Take<R>(ReadField(Target::Class, name, signature, KindOf<R>(), false).value());
    }

private:
    std::string name_;
};

}  // namespace engine::java
