#pragma once

// Text between the game (UTF-8) and Java (UTF-16). JNI's own UTF functions
// speak modified UTF-8, which writes characters beyond the BMP as two
// three-byte surrogates and U+0000 as two bytes, and NewStringUTF makes the
// JVM abort under -Xcheck:jni (and on Android) for bytes that are no modified
// UTF-8. Outside text must never do that, so the bridge converts itself.

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/java/JniEnv.h"

namespace engine::java::jni {

// A new Java string holding `utf8`; each byte that is no UTF-8 becomes U+FFFD.
LocalRef NewString(JNIEnv& env, std::string_view utf8);

// The UTF-8 text of a Java string; std::nullopt for null. An unpaired
// surrogate becomes U+FFFD.
std::optional<std::string> ToUtf8(JNIEnv& env, jstring text);

// The conversions themselves, for tests.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::java::jni
