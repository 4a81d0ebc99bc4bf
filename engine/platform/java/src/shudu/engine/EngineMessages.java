package shudu.engine;

/**
 * The game engine's door for Java code: a text message for the handler
 * {@code method} of the engine's root object named {@code receiver}. The
 * engine queues it and hands it over on its main thread in its next frame, so
 * this may be called from any thread and returns at once. A message for a
 * receiver that does not exist is dropped with a warning in the engine log.
 *
 * <p>The native side is registered by the engine when it starts or adopts the
 * JVM; before that a call fails with {@link UnsatisfiedLinkError}.
 */
public final class EngineMessages {
    private EngineMessages() {}

    public static native void sendMessage(String receiver, String method, String text);
}
