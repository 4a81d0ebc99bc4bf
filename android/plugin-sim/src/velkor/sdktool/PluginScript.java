package velkor.sdktool;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The tests' handle on the plug-in double: what it answers, when its
 * messages leave, which calls fail, and the journal of every call it
 * received. Left alone it behaves like the real plug-in: logins succeed, ads
 * play their usual result sequences, the splash screen ends when the game
 * says it has started. All methods are static and may be called from any
 * thread.
 */
public final class PluginScript {
    private PluginScript() {}

    private static final Object lock = new Object();
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static final List<String> journal = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, String[]> failures = new HashMap<>();
    private static final Deque<Integer> loginCodes = new ArrayDeque<>();
    private static final Map<Integer, Deque<String>> adScripts = new HashMap<>();
    private static boolean splashOnGameStart = true;

    /** Back to the defaults: no answers, failures or scripts; empty call list; "call" delivery. */
    public static void reset() {
        synchronized (lock) {
            calls.clear();
            threads.clear();
            answers.clear();
            failures.clear();
            loginCodes.clear();
            adScripts.clear();
            splashOnGameStart = true;
        }
        PluginMessages.reset();
        SDKPlugin.resetState();
        OndrelPlugin.resetState();
    }

    /** How many calls arrived since the last reset. */
    public static int callCount() {
        synchronized (lock) {
            return calls.size();
        }
    }

    /** Call {@code index} since the last reset, as "loadAndShowAd(25, {...}, 0)". */
    public static String call(int index) {
        synchronized (lock) {
            return calls.get(index);
        }
    }

    /** The name of the thread call {@code index} came on. */
    public static String callThread(int index) {
        synchronized (lock) {
            return threads.get(index);
        }
    }

    /** Every call since the JVM started, resets or not. */
    public static String journal() {
        synchronized (lock) {
            return String.join("\n", journal);
        }
    }

    /**
     * What a method with a result answers from now on, as text: a number, "true"/"false",
     * or a text ({@link #answerNull} for null).
     */
    public static void answer(String method, String value) {
        synchronized (lock) {
            answers.put(method, value);
        }
    }

    /** A method with a String result answers null from now on. */
    public static void answerNull(String method) {
        synchronized (lock) {
            answers.put(method, null);
        }
    }

    /**
     * Every call of {@code method} throws a new {@code exceptionClass(message)} (checked
     * ones too) until reset; a null class lifts the failure again.
     */
    public static void fail(String method, String exceptionClass, String message) {
        synchronized (lock) {
            if (exceptionClass == null) {
                failures.remove(method);
            } else {
                failures.put(method, new String[] {exceptionClass, message});
            }
        }
    }

    /** The "code" of the next logins, in order, as "1,1,0"; once used up they succeed (0). */
    public static void loginResults(String codes) {
        synchronized (lock) {
            for (String code : codes.split(",")) {
                if (!code.isBlank()) {
                    loginCodes.add(Integer.parseInt(code.trim()));
                }
            }
        }
    }

    /**
     * The results of the next ad request of kind {@code type} (load, show or load-and-show):
     * steps separated by commas, each a result code or "code:sdkCode:sdkMsg", as
     * "3:20001:no fill". Queued: each request takes one script; without one it plays the
     * kind's usual sequence.
     */
    public static void adResults(int type, String steps) {
        synchronized (lock) {
            adScripts.computeIfAbsent(type, t -> new ArrayDeque<>()).add(steps);
        }
    }

    /** "call", "thread" (after {@code delayMs}) or "held": see {@link PluginMessages}. */
    public static void delivery(String mode, int delayMs) {
        PluginMessages.setMode(mode, delayMs);
    }

    /** Sends the held messages now, on the calling thread; answers how many there were. */
    public static int release() {
        return PluginMessages.release();
    }

    /** Whether gameStart ends the splash screen (the default) or a test does, by {@link #finishSplash}. */
    public static void splashOnGameStart(boolean automatic) {
        synchronized (lock) {
            splashOnGameStart = automatic;
        }
    }

    /** The platform's splash screen is over: the device event "SplashScreenOk". */
    public static void finishSplash() {
        deviceEvent("SplashScreenOk");
    }

    /** A device event as the plug-in sends it to the game's device receiver. */
    public static void deviceEvent(String event) {
        send(OndrelPlugin.DEVICE_RECEIVER, "OnDeviceEvent", Json.object("type", 0, "event", event));
    }

    /** Any message, as the plug-in would send it (honours the delivery mode). */
    public static void send(String receiver, String method, String text) {
        PluginMessages.send(receiver, method, text);
    }

    // --- for the double itself ---------------------------------------------

    /** Records a call and throws its scripted failure, if any. */
    static void enter(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) {
                line.append(", ");
            }
            line.append(args[i]);
        }
        line.append(')');
        String[] failure;
        synchronized (lock) {
            calls.add(line.toString());
            threads.add(Thread.currentThread().getName());
            journal.add(line.toString());
            failure = failures.get(method);
        }
        if (failure != null) {
            throw PluginScript.<RuntimeException>sneakyThrow(makeThrowable(failure[0], failure[1]));
        }
    }

    static boolean splashOnGameStart() {
        synchronized (lock) {
            return splashOnGameStart;
        }
    }

    static int nextLoginCode() {
        synchronized (lock) {
            Integer code = loginCodes.poll();
            return code == null ? 0 : code;
        }
    }

    /** The scripted steps of the next request of this kind, or null. */
    static String nextAdScript(int type) {
        synchronized (lock) {
            Deque<String> scripts = adScripts.get(type);
            return scripts == null ? null : scripts.poll();
        }
    }

    static int answerInt(String method, int fallback) {
        synchronized (lock) {
            String value = answers.get(method);
            return answers.containsKey(method) && value != null ? Integer.parseInt(value.trim()) : fallback;
        }
    }

    static boolean answerBoolean(String method, boolean fallback) {
        synchronized (lock) {
            String value = answers.get(method);
            return answers.containsKey(method) && value != null ? Boolean.parseBoolean(value.trim()) : fallback;
        }
    }

    static String answerString(String method, String fallback) {
        synchronized (lock) {
            return answers.containsKey(method) ? answers.get(method) : fallback;
        }
    }

    private static Throwable makeThrowable(String className, String message) {
        try {
            Class<?> type = Class.forName(className);
            return (Throwable) type.getConstructor(String.class).newInstance(message);
        } catch (ReflectiveOperationException | ClassCastException e) {
            return new IllegalStateException(className + ": " + message);
        }
    }

    @SuppressWarnings("unchecked")
    private static <T extends Throwable> RuntimeException sneakyThrow(Throwable failure) throws T {
        throw (T) failure;
    }
}
