package com.crashlytics.android;

/** Double of the crash service's entry point: keeps what it was handed. */
public final class Crashlytics {
    private Crashlytics() {}

    private static Throwable last;

    public static synchronized void logException(Throwable throwable) {
        last = throwable;
    }

    public static synchronized void forget() {
        last = null;
    }

    /**
     * The last exception as "message" and then one line per frame,
     * "class|method|file|line"; null when nothing was logged.
     */
    public static synchronized String describeLast() {
        if (last == null) {
            return null;
        }
        StringBuilder out = new StringBuilder(last.getClass().getName()).append(": ");
        out.append(last.getMessage());
        for (StackTraceElement frame : last.getStackTrace()) {
            out.append('\n')
                    .append(frame.getClassName()).append('|')
                    .append(frame.getMethodName()).append('|')
                    .append(frame.getFileName()).append('|')
                    .append(frame.getLineNumber());
        }
        return out.toString();
    }
}
