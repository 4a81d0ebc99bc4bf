package shudu.test;

import shudu.engine.EngineMessages;

/** Methods and fields of every kind the bridge handles, for its tests. */
public final class BridgeProbe {
    public static int created;

    public final long id;
    public String label;
    public boolean flag = true;
    public int number = 41;

    public BridgeProbe(String label) {
        this.label = label;
        this.id = 1000L + (++created);
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static String echo(String text) {
        return text;
    }

    public static String nothing() {
        return null;
    }

    /** UTF-16 code units, to see what the bridge made of a text. */
    public static int codeUnits(String text) {
        return text.length();
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }

    public String describe() {
        return label + "#" + number;
    }

    public static void fail(String message) {
        throw new IllegalStateException(message);
    }

    public static void failChecked() throws java.io.IOException {
        throw new java.io.IOException("disk gone");
    }

    public static BridgeProbe[] pair(String first, String second) {
        return new BridgeProbe[] {new BridgeProbe(first), new BridgeProbe(second)};
    }

    public static String labels(BridgeProbe[] probes) {
        StringBuilder out = new StringBuilder();
        for (BridgeProbe probe : probes) {
            out.append(probe == null ? "null" : probe.label).append(';');
        }
        return out.toString();
    }

    /** Sends one message from a new Java thread and waits for that thread. */
    public static String sendFromNewThread(String receiver, String method, String text)
            throws InterruptedException {
        String[] outcome = {"sent"};
        Thread sender =
                new Thread(
                        () -> {
                            try {
                                EngineMessages.sendMessage(receiver, method, text);
                            } catch (RuntimeException e) {
                                outcome[0] = e.getClass().getName();
                            }
                        },
                        "java-sender");
        sender.start();
        sender.join();
        return outcome[0];
    }

    /** What sendMessage does with a null receiver: the exception's class name. */
    public static String sendWithoutReceiver() {
        try {
            EngineMessages.sendMessage(null, "OnDeviceEvent", "{}");
            return "sent";
        } catch (NullPointerException e) {
            return e.getClass().getName();
        }
    }
}
