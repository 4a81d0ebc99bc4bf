/*
 * Turns a pending Java exception into a C++ one that carries the class name, message and
 * throwable. ThrowIfPending clears the pending exception, asks the throwable about itself through
 * QuietStringCall, which swallows Java failures of its own, and then throws.
 */
#include "engine/platform/java/JavaException.h"

#include <utility>

#include "engine/platform/java/JavaString.h"
#include "engine/platform/java/JniEnv.h"

namespace engine::java {
namespace {

// Gives "java.io.IOException: disk full", or the class name alone when there is no message.
std::string WhatOf(const std::string& className, const std::optional<std::string>& message) {
    return message ? className + ": " + *message : className;
}

// A String answer of a method without arguments, or std::nullopt when the
// call fails: describing an exception must not raise another one.
std::optional<std::string> QuietStringCall(JNIEnv& env, jobject object, const char* method) {
    jni::LocalRef type(env, env.GetObjectClass(object));
    jmethodID id = env.GetMethodID(static_cast<jclass>(type.get()), method, "()Ljava/lang/String;");
    if (id == nullptr) {
        // The failed lookup left a NoSuchMethodError pending, which must go before further JNI
        // calls.
        env.ExceptionClear();
        return std::nullopt;
    }
    jni::LocalRef answer(env, env.CallObjectMethod(object, id));
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return std::nullopt;
    }
    try {
        return jni::ToUtf8(env, static_cast<jstring>(answer.get()));
    } catch (const JavaException&) {
        return std::nullopt;
    }
}

}  // namespace

// The base class is built first, so WhatOf reads className and message before they are moved.
// Copies of the exception share one throwable.
JavaException::JavaException(std::string className, std::optional<std::string> message,
                             JavaObject throwable)
    : std::runtime_error(WhatOf(className, message)),
      className_(std::move(className)),
      message_(std::move(message)),
      throwable_(std::make_shared<const JavaObject>(std::move(throwable))) {}

void jni::ThrowIfPending(JNIEnv& env) {
    if (!env.ExceptionCheck())
        return;
    LocalRef throwable(env, env.ExceptionOccurred());
    // Comes after ExceptionOccurred, since clearing drops the throwable, and before the Java calls
    // below, which must not run with an exception pending.
    env.ExceptionClear();
    // Stays in use when getName gives no answer.
    std::string className = "java.lang.Throwable";
    std::optional<std::string> message;
    {
        LocalRef type(env, env.GetObjectClass(throwable.get()));
        if (auto name = QuietStringCall(env, type.get(), "getName"))
            className = std::move(*name);
    }
    message = QuietStringCall(env, throwable.get(), "getMessage");
    throw JavaException(std::move(className), std::move(message),
                        JavaObject::FromReference(throwable.get()));
}

}  // namespace engine::java
