#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct JavaVM_;

namespace engine::java {

// There is no JVM to call into, or this thread could not be attached to it.
class JavaUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process's one Java virtual machine, which the bridge types call into.
//
// On Android the app's VM already runs: the system hands it over when it
// loads the game's native library (JNI_OnLoad calls Adopt). On desktop the
// android build starts an embedded JVM instead (Start, or Ensure with the
// build's class path of the engine's Java class and the plug-in double).
// Either way the engine's native methods are registered before Java code can
// reach them.
//
// A JVM cannot be made twice in one process, not even after DestroyJavaVM, so
// it is never destroyed: it ends with the process. Any thread may call into
// it; threads the JVM does not know are attached on first use and detached
// when they end.
class JavaVirtualMachine {
public:
    struct Options {
        // Jar files or class folders, each named by itself (no wildcards).
        std::vector<std::string> classPath;
        // Further JVM options, for example "-Xcheck:jni".
        std::vector<std::string> vmOptions;
    };

    // Takes the VM that runs this process (Android); true when its natives
    // are in place.
    static bool Adopt(JavaVM_* vm);

    // Starts the embedded JVM with `options` plus -Xrs (SIGINT and SIGTERM
    // stay the game's). True when a VM runs afterwards: also when one ran
    // already, in which case `options` are not applied. False (see
    // LastError) when none could be made, and always on Android.
    static bool Start(const Options& options);

    // A VM to call into: the one running, or on desktop one started with
    // DefaultOptions(). False (see LastError) when there is none.
    static bool Ensure();

    static bool IsRunning();

    // The class path this build was configured with, and no other option.
    static Options DefaultOptions();

    // Why the last Start, Adopt or Ensure failed; empty after a success.
    static std::string LastError();

    // The running VM, or nullptr; for the bridge's own use.
    static JavaVM_* Get();
};

}  // namespace engine::java
