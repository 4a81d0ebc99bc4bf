/*
 * Holds the process's one JVM pointer and gives each thread its JNIEnv. Adopt and Start run under
 * startMutex and set the pointer through Publish; jni::Env, IsRunning and Get read it without the
 * lock. A thread unknown to the JVM is attached on its first jni::Env call and detached when it
 * ends.
 */
#include "engine/platform/java/JavaVirtualMachine.h"

#include <atomic>
#include <mutex>
#include <string_view>

#include <fmt/format.h>

#include "engine/platform/java/EngineMessages.h"
#include "engine/platform/java/JniEnv.h"

#ifndef SHUDU_JAVA_CLASSPATH
#define SHUDU_JAVA_CLASSPATH ""
#endif

namespace engine::java {
namespace {

// Splits the built-in class path and joins the one handed to the JVM, so it has to be the
// separator the JVM itself uses on the platform.
constexpr char kPathSeparator = ':';

// Once set it is never put back to null, so a caller that saw a running VM need not check again.
std::atomic<JavaVM*> theVm{nullptr};
std::mutex startMutex;
std::string lastError;  // guarded by startMutex

// A thread this bridge attached, detached again when the thread ends.
struct Attachment {
    // Set by jni::Env only after its own attach. It stays null on threads attached by others, such
    // as Java's own, which must not be detached here.
    JavaVM* vm = nullptr;

    Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment() {
        if (vm != nullptr)
            vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// An array and not a literal, as JavaVMAttachArgs takes a non-const char*.
char attachedThreadName[] = "shudu-native";

JNIEnv* Attach(JavaVM& vm) {
    JavaVMAttachArgs args{jni::kVersion, attachedThreadName, nullptr};
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
    const jint result = vm.AttachCurrentThread(&env, &args);
#else
    const jint result = vm.AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    return result == JNI_OK ? env : nullptr;
}

// Publishes `vm` and registers the engine's natives; under startMutex.
bool Publish(JavaVM* vm) {
    // Stored before Register, so that jni::Env already works during registration. It stays stored
    // if that fails: the VM counts as running, and only the return value and lastError tell.
    // Register runs with startMutex held, so it must not call Start, Adopt or LastError.
    theVm.store(vm, std::memory_order_release);
    lastError.clear();
    if (!EngineMessages::Register()) {
        lastError = "the engine's Java class is not on the class path";
        return false;
    }
    return true;
}

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> parts;
    while (!list.empty()) {
        const auto end = list.find(kPathSeparator);
        const std::string_view part = list.substr(0, end);
        // Empty entries are dropped: "a.jar::b.jar" gives two parts.
        if (!part.empty())
            parts.emplace_back(part);
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return parts;
}

}  // namespace

// The result belongs to the calling thread and must not be kept for another one. An attached
// thread gets its environment straight from GetEnv; JNI_EDETACHED leads to an attach, and other
// states throw.
JNIEnv& jni::Env() {
    JavaVM* vm = theVm.load(std::memory_order_acquire);
    if (vm == nullptr)
        throw JavaUnavailable("no Java virtual machine runs in this process");
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, kVersion);
    if (state == JNI_OK)
        return *static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED)
        throw JavaUnavailable(fmt::format("the JVM does not offer JNI version {:#x}", kVersion));
    JNIEnv* attached = Attach(*vm);
    if (attached == nullptr)
        throw JavaUnavailable("this thread could not be attached to the JVM");
    attachment.vm = vm;
    return *attached;
}

bool JavaVirtualMachine::Adopt(JavaVM_* vm) {
    std::lock_guard lock(startMutex);
    if (vm == nullptr) {
        lastError = "no VM was handed over";
        return false;
    }
    return Publish(vm);
}

bool JavaVirtualMachine::Start(const Options& options) {
#ifdef __ANDROID__
    (void)options;
    std::lock_guard lock(startMutex);
    // Asked again under the lock, since two threads may both have passed the unlocked check in
    // Ensure; the second one finds the VM of the first.
    if (theVm.load() != nullptr)
        return true;
    lastError = "an Android app gets its JVM from the system; it cannot start one";
    return false;
#else
    std::lock_guard lock(startMutex);
    if (theVm.load() != nullptr)
        return true;
    // One per process, also when someone else in it made the VM.
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
        Publish(existing);
        return true;
    }

    std::string classPath;
    for (const std::string& entry : options.classPath) {
        if (!classPath.empty())
            classPath += kPathSeparator;
        classPath += entry;
    }
    // -Xrs makes the JVM use fewer operating system signals, leaving them to the process. The
    // caller's options follow the built-in ones.
    std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // Points into `texts`, which must not change or go before JNI_CreateJavaVM returns.
    for (std::size_t i = 0; i < texts.size(); ++i)
        vmOptions[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the JVM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    // Also attaches the calling thread; its Attachment stays empty, so the bridge does not detach
    // it.
    const jint result = JNI_CreateJavaVM(&vm, &env, &args);
    if (result != JNI_OK) {
        lastError = fmt::format("JNI_CreateJavaVM failed ({})", result);
        return false;
    }
    // The VM runs now, with or without the engine's class.
    Publish(vm);
    return true;
#endif
}

bool JavaVirtualMachine::Ensure() {
    if (IsRunning())
        return true;
#ifdef __ANDROID__
    std::lock_guard lock(startMutex);
    lastError = "the app did not hand over its JVM (JNI_OnLoad did not run)";
    return false;
#else
    return Start(DefaultOptions());
#endif
}

bool JavaVirtualMachine::IsRunning() {
    return theVm.load(std::memory_order_acquire) != nullptr;
}

JavaVirtualMachine::Options JavaVirtualMachine::DefaultOptions() {
    Options options;
    options.classPath = Split(SHUDU_JAVA_CLASSPATH);
    return options;
}

std::string JavaVirtualMachine::LastError() {
    // The text is copied under the lock, as another thread may be writing it.
    std::lock_guard lock(startMutex);
    return lastError;
}

JavaVM_* JavaVirtualMachine::Get() {
    return theVm.load(std::memory_order_acquire);
}

}  // namespace engine::java
