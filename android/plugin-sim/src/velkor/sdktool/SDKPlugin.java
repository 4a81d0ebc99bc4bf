package velkor.sdktool;

/**
 * The double of the plug-in's SDK services, reached through its single
 * object. Every method records its call and may throw a scripted failure
 * ({@link PluginScript}); asynchronous outcomes leave as messages to the
 * game's receiver "AnySDKMono".
 */
public final class SDKPlugin {
    static final String SDK_RECEIVER = "AnySDKMono";

    static final int CHANNEL_ID = 7;
    static final String CHANNEL_APP_ID = "2882303761517000007";
    static final String CHANNEL_NAME = "xiaomi";
    static final String UID = "2024001";
    static final String SUB_CHANNEL = "xiaomi_store";

    private static SDKPlugin instance;

    private static final Object lock = new Object();
    private static boolean loggedIn;
    private static String sid;
    private static String uid;
    private static int logLevel;

    private SDKPlugin() {}

    public static synchronized SDKPlugin getInstance() {
        PluginScript.enter("getInstance");
        if (instance == null) {
            instance = new SDKPlugin();
        }
        return instance;
    }

    static void resetState() {
        synchronized (lock) {
            loggedIn = false;
            sid = "sid-" + UID;
            uid = UID;
            logLevel = 0;
        }
    }

    static {
        resetState();
    }

    /** The level the game asked for last (0 before any call). */
    public static int logLevel() {
        synchronized (lock) {
            return logLevel;
        }
    }

    // --- SDK switches --------------------------------------------------------

    public void setLogLevel(int minLevel) {
        PluginScript.enter("setLogLevel", minLevel);
        synchronized (lock) {
            logLevel = minLevel;
        }
    }

    public void exitGame() {
        PluginScript.enter("exitGame");
    }

    // --- channel ---------------------------------------------------------------

    public int getChannelID() {
        PluginScript.enter("getChannelID");
        return PluginScript.answerInt("getChannelID", CHANNEL_ID);
    }

    public String getChannelAppId() {
        PluginScript.enter("getChannelAppId");
        return PluginScript.answerString("getChannelAppId", CHANNEL_APP_ID);
    }

    public String getChannelName() {
        PluginScript.enter("getChannelName");
        return PluginScript.answerString("getChannelName", CHANNEL_NAME);
    }

    public String getChannelCustomParams() {
        PluginScript.enter("getChannelCustomParams");
        return PluginScript.answerString("getChannelCustomParams", "{}");
    }

    // --- account -----------------------------------------------------------------

    public void login() {
        PluginScript.enter("login");
        answerLogin();
    }

    public void loginWithoutRealnameAuth() {
        PluginScript.enter("loginWithoutRealnameAuth");
        answerLogin();
    }

    public void logout() {
        PluginScript.enter("logout");
        synchronized (lock) {
            loggedIn = false;
        }
        PluginMessages.send(
                SDK_RECEIVER, "onLogoutResult", Json.object("code", 0, "sdkCode", 0, "sdkMsg", "logout ok"));
    }

    public boolean isLogin() {
        PluginScript.enter("isLogin");
        synchronized (lock) {
            return PluginScript.answerBoolean("isLogin", loggedIn);
        }
    }

    public String getSid() {
        PluginScript.enter("getSid");
        synchronized (lock) {
            return PluginScript.answerString("getSid", sid);
        }
    }

    public void saveSid(String newSid) {
        PluginScript.enter("saveSid", newSid);
        synchronized (lock) {
            sid = newSid;
        }
    }

    public String getUid() {
        PluginScript.enter("getUid");
        synchronized (lock) {
            return PluginScript.answerString("getUid", uid);
        }
    }

    public void saveUid(String newUid) {
        PluginScript.enter("saveUid", newUid);
        synchronized (lock) {
            uid = newUid;
        }
    }

    public String getChannelLoginParams() {
        PluginScript.enter("getChannelLoginParams");
        synchronized (lock) {
            return PluginScript.answerString("getChannelLoginParams", Json.object("uid", uid, "sid", sid));
        }
    }

    public void showAgreementWithLicence() {
        PluginScript.enter("showAgreementWithLicence");
    }

    public void showAgreementWithPrivacy() {
        PluginScript.enter("showAgreementWithPrivacy");
    }

    private static void answerLogin() {
        int code = PluginScript.nextLoginCode();
        synchronized (lock) {
            loggedIn = code == 0;
        }
        String message = code == 0 ? "login ok" : "login failed";
        int sdkCode = code == 0 ? 0 : -18006;
        PluginMessages.send(
                SDK_RECEIVER, "onLoginResult", Json.object("code", code, "sdkCode", sdkCode, "sdkMsg", message));
    }

    // --- analytics -----------------------------------------------------------------

    public String getSubChannel() {
        PluginScript.enter("getSubChannel");
        return PluginScript.answerString("getSubChannel", SUB_CHANNEL);
    }

    public void setUserUniqueID(String uuid) {
        PluginScript.enter("setUserUniqueID", uuid);
    }

    public void onEventRegister(String method, boolean suc) {
        PluginScript.enter("onEventRegister", method, suc);
    }

    public void onGameAddiction(String eventName, String jsonParams) {
        PluginScript.enter("onGameAddiction", eventName, jsonParams);
    }

    public void onEventPurchase(
            String productType,
            String prodcutName,
            String productId,
            int productNum,
            String productChannel,
            String productCoinType,
            int productCoin,
            boolean suc) {
        PluginScript.enter(
                "onEventPurchase",
                productType,
                prodcutName,
                productId,
                productNum,
                productChannel,
                productCoinType,
                productCoin,
                suc);
    }

    public void adButtonClick(String adType, String adPositionType, String adPosition) {
        PluginScript.enter("adButtonClick", adType, adPositionType, adPosition);
    }

    public void adShow(String adType, String adPositionType, String adPosition) {
        PluginScript.enter("adShow", adType, adPositionType, adPosition);
    }

    public void adShowEnd(String adType, String adPositionType, String adPosition, String result) {
        PluginScript.enter("adShowEnd", adType, adPositionType, adPosition, result);
    }

    // --- ads ---------------------------------------------------------------------------

    public void loadAd(int adType, String jsonData, int extraParam) {
        PluginScript.enter("loadAd", adType, jsonData, extraParam);
        AdAnswers.answer(adType, AdAnswers.Request.LOAD);
    }

    public void hideAd(int adType) {
        PluginScript.enter("hideAd", adType);
    }

    public void showAd(int adType) {
        PluginScript.enter("showAd", adType);
        AdAnswers.answer(adType, AdAnswers.Request.SHOW);
    }

    public void loadAndShowAd(int adType, String jsonData, int extraParam) {
        PluginScript.enter("loadAndShowAd", adType, jsonData, extraParam);
        AdAnswers.answer(adType, AdAnswers.Request.LOAD_AND_SHOW);
    }

    // --- crash reports -------------------------------------------------------------------

    public void reportException(
            int type, String name, String reason, String stackTrace, boolean quitProgram) {
        PluginScript.enter("reportException", type, name, reason, stackTrace, quitProgram);
    }
}
