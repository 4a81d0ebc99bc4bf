#include "engine/platform/java/JavaClass.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/platform/java/JniEnv.h"

namespace engine::java {
namespace {

std::mutex cacheMutex;

// Classes found so far, by slashed name. Made once and never destroyed: the
// global references must not be released while the process ends.
std::map<std::string, JavaClass, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, JavaClass, std::less<>>();
    return *cache;
}

}  // namespace

JavaClass JavaClass::Find(std::string_view name) {
    std::string slashed(name);
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    {
        std::lock_guard lock(cacheMutex);
        const auto found = Cache().find(slashed);
        if (found != Cache().end())
            return found->second;
    }
    JNIEnv& env = jni::Env();
    jni::LocalRef type(env, env.FindClass(slashed.c_str()));
    jni::ThrowIfPending(env);
    JavaClass found;
    static_cast<JavaObject&>(found) = FromReference(type.get());
    found.name_ = slashed;
    std::replace(found.name_.begin(), found.name_.end(), '/', '.');
    std::lock_guard lock(cacheMutex);
    Cache().emplace(slashed, found);
    return found;
}

}  // namespace engine::java
