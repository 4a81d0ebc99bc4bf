// On Android the system loads the game's native library into the app's
// process and calls JNI_OnLoad with the VM that runs there: the only way the
// engine gets its JavaVM on a phone. The Android target must keep this symbol
// when it links the engine's static library (-Wl,--undefined=JNI_OnLoad).
#ifdef __ANDROID__

#include "engine/platform/java/JavaVirtualMachine.h"
#include "engine/platform/java/JniEnv.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::java::JavaVirtualMachine::Adopt(vm);
    return engine::java::jni::kVersion;
}

#endif
