/*
 * Wraps JNI calls on Java object arrays so that misuse and Java failures surface as C++
 * exceptions. Each array call is followed by ThrowIfPending before its result is used.
 */
#include "engine/platform/java/JavaArray.h"

#include <limits>
#include <stdexcept>

#include "engine/platform/java/JniEnv.h"

namespace engine::java {
namespace {

// Rejects null here because the JNI array functions do not accept it and could bring the JVM down.
jobjectArray AsArray(const JavaObject& array) {
    if (array.IsNull())
        throw std::logic_error("a null Java array");
    return static_cast<jobjectArray>(array.get());
}

}  // namespace

JavaObject JavaArray::OfObjects(const JavaClass& elementClass,
                                const std::vector<JavaObject>& elements) {
    if (elementClass.IsNull())
        throw std::logic_error("an array of a null class");
    // jsize is a signed 32-bit type; without this test, 2,147,483,648 elements would turn into a
    // negative length in the cast.
    if (elements.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max()))
        throw std::length_error("too many elements for a Java array");
    JNIEnv& env = jni::Env();
    jni::LocalRef array(env, env.NewObjectArray(static_cast<jsize>(elements.size()),
                                                static_cast<jclass>(elementClass.get()), nullptr));
    jni::ThrowIfPending(env);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        env.SetObjectArrayElement(static_cast<jobjectArray>(array.get()), static_cast<jsize>(i),
                                  elements[i].get());
        // Stops at the first element whose class does not fit the array, for which Java raises
        // ArrayStoreException.
        jni::ThrowIfPending(env);
    }
    return JavaObject::FromReference(array.get());
}

std::int32_t JavaArray::Length(const JavaObject& array) {
    JNIEnv& env = jni::Env();
    const jsize length = env.GetArrayLength(AsArray(array));
    jni::ThrowIfPending(env);
    return length;
}

JavaObject JavaArray::ObjectAt(const JavaObject& array, std::int32_t index) {
    JNIEnv& env = jni::Env();
    // An index below 0 or past the end raises ArrayIndexOutOfBoundsException, which the check
    // after it turns into a C++ exception.
    jni::LocalRef element(env, env.GetObjectArrayElement(AsArray(array), index));
    jni::ThrowIfPending(env);
    return JavaObject::FromReference(element.get());
}

}  // namespace engine::java
