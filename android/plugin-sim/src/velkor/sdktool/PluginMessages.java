package velkor.sdktool;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;
import shudu.engine.EngineMessages;

/**
 * How the double's answers travel to the game: as text messages to named
 * receiver objects, through the engine's native door. When they leave is
 * scripted (see {@link PluginScript#delivery}):
 *
 * <ul>
 *   <li>"call": at once, on the thread that made the call (the default;
 *       the game still handles them in its next frame);
 *   <li>"thread": from the double's own thread after a delay, in order, as
 *       a phone's UI thread would answer;
 *   <li>"held": kept until a test calls {@link PluginScript#release}.
 * </ul>
 */
final class PluginMessages {
    private PluginMessages() {}

    private static final Object lock = new Object();
    private static String mode = "call";
    private static long delayMs = 0;
    private static final List<String[]> held = new ArrayList<>();
    private static ScheduledExecutorService sender;

    static void setMode(String newMode, long newDelayMs) {
        if (!newMode.equals("call") && !newMode.equals("thread") && !newMode.equals("held")) {
            throw new IllegalArgumentException("delivery is call, thread or held, not " + newMode);
        }
        synchronized (lock) {
            mode = newMode;
            delayMs = Math.max(0, newDelayMs);
        }
    }

    static void reset() {
        synchronized (lock) {
            mode = "call";
            delayMs = 0;
            held.clear();
        }
    }

    static void send(String receiver, String method, String text) {
        String current;
        long delay;
        synchronized (lock) {
            current = mode;
            delay = delayMs;
            if (current.equals("held")) {
                held.add(new String[] {receiver, method, text});
                return;
            }
        }
        if (current.equals("call")) {
            EngineMessages.sendMessage(receiver, method, text);
            return;
        }
        senderThread().schedule(
                () -> EngineMessages.sendMessage(receiver, method, text), delay, TimeUnit.MILLISECONDS);
    }

    /** Sends the held messages now, in order, on the calling thread; answers how many. */
    static int release() {
        List<String[]> out;
        synchronized (lock) {
            out = new ArrayList<>(held);
            held.clear();
        }
        for (String[] message : out) {
            EngineMessages.sendMessage(message[0], message[1], message[2]);
        }
        return out.size();
    }

    private static ScheduledExecutorService senderThread() {
        synchronized (lock) {
            if (sender == null) {
                ScheduledThreadPoolExecutor executor =
                        new ScheduledThreadPoolExecutor(
                                1,
                                work -> {
                                    Thread thread = new Thread(work, "plugin-ui");
                                    thread.setDaemon(true);
                                    return thread;
                                });
                sender = executor;
            }
            return sender;
        }
    }
}
