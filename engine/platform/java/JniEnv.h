#pragma once

// The bridge's own view of JNI: only the bridge's .cpp files include this
// header (and so jni.h); everyone else talks to JavaObject and JavaClass.

#include <jni.h>

#include <utility>

namespace engine::java::jni {

// The JNI version the bridge asks for: the newest one Android also offers.
inline constexpr jint kVersion = JNI_VERSION_1_6;

// The calling thread's JNIEnv. A thread the JVM does not know yet is
// attached here and detached again when it ends. Throws JavaUnavailable when
// no JVM runs.
JNIEnv& Env();

// When a Java exception is pending: clears it and throws it as a
// JavaException. Every JNI call that can raise one is followed by this.
void ThrowIfPending(JNIEnv& env);

// Owns one local reference and deletes it at the end of its scope. A native
// thread that stays attached (the game's main thread) never returns to Java,
// so its local references would otherwise pile up until the table overflows.
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv& env, jobject ref) : env_(&env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    void reset() {
        if (ref_ != nullptr && env_ != nullptr)
            env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    jobject ref_ = nullptr;
};

}  // namespace engine::java::jni
