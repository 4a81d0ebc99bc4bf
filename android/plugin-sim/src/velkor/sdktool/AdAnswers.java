package velkor.sdktool;

/**
 * The ad results the double sends, as "onAdResult" messages with the ad kind
 * in "type" and a result code in "code" (1 loaded, 2 shown, 3 error, 5
 * cached, 8 closed, 9 reward due). A rewarded video watched to its end
 * answers its reward before its close, as the game relies on.
 */
final class AdAnswers {
    private AdAnswers() {}

    static final int REWARD_VIDEO = 25;
    static final int INTERSTITIAL = 26;
    static final int SPLASH = 27;
    static final int BANNER = 28;
    static final int FEED = 29;

    enum Request { LOAD, SHOW, LOAD_AND_SHOW }

    /** Plays the scripted steps of the next request of this kind, or the usual ones. */
    static void answer(int type, Request request) {
        String script = PluginScript.nextAdScript(type);
        String steps = script != null ? script : usual(type, request);
        for (String step : steps.split(",")) {
            if (!step.isBlank()) {
                send(type, step.trim());
            }
        }
    }

    private static String usual(int type, Request request) {
        boolean known = type >= REWARD_VIDEO && type <= FEED;
        if (!known) {
            return "3:-1:unknown ad type " + type;
        }
        switch (request) {
            case LOAD:
                return "1,5";
            case SHOW:
                return type == REWARD_VIDEO ? "2,9,8" : closes(type) ? "2,8" : "2";
            default:
                return type == REWARD_VIDEO ? "1,2,9,8" : closes(type) ? "1,2,8" : "1,2";
        }
    }

    /** Full-screen kinds close; a banner or a feed stays until it is hidden. */
    private static boolean closes(int type) {
        return type == INTERSTITIAL || type == SPLASH;
    }

    /** One step: "code" or "code:sdkCode:sdkMsg". */
    private static void send(int type, String step) {
        String[] parts = step.split(":", 3);
        int code = Integer.parseInt(parts[0].trim());
        String sdkCode = parts.length > 1 ? parts[1] : "0";
        String sdkMsg = parts.length > 2 ? parts[2] : "";
        PluginMessages.send(
                SDKPlugin.SDK_RECEIVER,
                "onAdResult",
                Json.object("type", type, "code", code, "sdkCode", sdkCode, "sdkMsg", sdkMsg));
    }
}
