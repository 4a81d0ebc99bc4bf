/*
 * Connects a Java native method to the engine's messages. Register looks up the Java class and
 * binds SendMessageFromJava to it through JNI; from then on a Java call has its strings converted
 * to UTF-8 and passed to Engine::SendMessage. Failures during that call go back to Java as
 * exceptions.
 */
#include "engine/platform/java/EngineMessages.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/platform/java/JavaString.h"
#include "engine/platform/java/JniEnv.h"

namespace engine::java {
namespace {

void ThrowToJava(JNIEnv& env, const char* className, const char* message) {
    // When the class is not found, FindClass has already left an exception pending, so Java still
    // sees a failure.
    jni::LocalRef type(env, env.FindClass(className));
    if (type)
        env.ThrowNew(static_cast<jclass>(type.get()), message);
}

// Runs on the Java thread that called sendMessage. No C++ exception may
// cross into the JVM: a failure becomes a Java exception for that caller.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring receiver, jstring method,
                                 jstring text) {
    try {
        const auto receiverName = jni::ToUtf8(*env, receiver);
        const auto methodName = jni::ToUtf8(*env, method);
        if (!receiverName || !methodName) {
            ThrowToJava(*env, "java/lang/NullPointerException",
                        "sendMessage needs a receiver and a method");
            // ThrowNew only marks the exception as pending and C++ runs on, so the return is
            // needed to skip the message.
            return;
        }
        Engine::SendMessage(*receiverName, *methodName,
                            jni::ToUtf8(*env, text).value_or(std::string()));
    } catch (const std::exception& error) {
        ThrowToJava(*env, "java/lang/RuntimeException", error.what());
    } catch (...) {
        ThrowToJava(*env, "java/lang/RuntimeException", "sendMessage failed");
    }
}

// Arrays rather than literals, since JNINativeMethod has non-const char* fields.
char kMethodName[] = "sendMessage";
char kMethodSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

bool EngineMessages::Register() {
    JNIEnv& env = jni::Env();
    jni::LocalRef type(env, env.FindClass(kClassName));
    if (!type) {
        // The failed lookup leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env.ExceptionClear();
        Debug::LogWarning(fmt::format(
            "Java bridge: no class {} on the class path; Java cannot send messages to the game",
            kClassName));
        return false;
    }
    const JNINativeMethod methods[] = {
        {kMethodName, kMethodSignature, reinterpret_cast<void*>(&SendMessageFromJava)}};
    if (env.RegisterNatives(static_cast<jclass>(type.get()), methods, 1) != JNI_OK) {
        env.ExceptionClear();
        Debug::LogWarning(
            fmt::format("Java bridge: the natives of {} could not be registered", kClassName));
        return false;
    }
    return true;
}

}  // namespace engine::java
