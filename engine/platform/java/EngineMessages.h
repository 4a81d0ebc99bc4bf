#pragma once

namespace engine::java {

// Java's way into the engine's message queue: the native method
// sendMessage(String receiver, String method, String text) of the engine's
// Java class shudu.engine.EngineMessages posts to Engine::SendMessage, so the
// plug-in's answers reach their receiver objects on the main thread in the
// next frame, whichever Java thread sent them.
class EngineMessages {
public:
    static constexpr const char* kClassName = "shudu/engine/EngineMessages";

    EngineMessages() = delete;

    // Registers the native method with the running VM (RegisterNatives), as
    // it must be before Java calls it. False, with a warning in the engine
    // log, when the class is not on the class path.
    static bool Register();
};

}  // namespace engine::java
