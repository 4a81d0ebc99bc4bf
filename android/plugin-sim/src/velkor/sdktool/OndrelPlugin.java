package velkor.sdktool;

import android.content.Context;
import java.util.HashMap;
import java.util.Map;

/**
 * The double of the plug-in's device services: static methods, reached
 * through the object {@link #instance} returns. Device events leave as
 * "OnDeviceEvent" messages to the game's receiver "DeviceMono"; the splash
 * screen ends when the game calls {@link #gameStart} (unless a test takes
 * that over, see {@link PluginScript#splashOnGameStart}).
 */
public final class OndrelPlugin {
    static final String DEVICE_RECEIVER = "DeviceMono";

    static final int VERSION_CODE = 12;
    static final String VERSION_NAME = "1.2.0";

    private static OndrelPlugin instance;
    private static final Object lock = new Object();
    private static final Map<String, Integer> store = new HashMap<>();

    private final Context context = new Context();

    private OndrelPlugin() {}

    public static synchronized OndrelPlugin instance() {
        PluginScript.enter("instance");
        if (instance == null) {
            instance = new OndrelPlugin();
        }
        return instance;
    }

    public Context getContext() {
        PluginScript.enter("getContext");
        return context;
    }

    static void resetState() {
        synchronized (lock) {
            store.clear();
        }
    }

    public static void saveData(String key, int value) {
        PluginScript.enter("saveData", key, value);
        synchronized (lock) {
            store.put(key, value);
        }
    }

    public static int readData(String key) {
        PluginScript.enter("readData", key);
        synchronized (lock) {
            return store.getOrDefault(key, 0);
        }
    }

    public static void eraseData(String key) {
        PluginScript.enter("eraseData", key);
        synchronized (lock) {
            store.remove(key);
        }
    }

    public static void vibrate(long milliseconds) {
        PluginScript.enter("vibrate", milliseconds);
    }

    public static int getVersionCode() {
        PluginScript.enter("getVersionCode");
        return PluginScript.answerInt("getVersionCode", VERSION_CODE);
    }

    public static String getVersionName() {
        PluginScript.enter("getVersionName");
        return PluginScript.answerString("getVersionName", VERSION_NAME);
    }

    public static void gameStart() {
        PluginScript.enter("gameStart");
        if (PluginScript.splashOnGameStart()) {
            PluginScript.finishSplash();
        }
    }

    public static void restartApp() {
        PluginScript.enter("restartApp");
    }

    public static boolean jumpToAppMarket(String marketPackageName) {
        PluginScript.enter("jumpToAppMarket", marketPackageName);
        return PluginScript.answerBoolean("jumpToAppMarket", true);
    }

    public static boolean isNewVersion() {
        PluginScript.enter("isNewVersion");
        return PluginScript.answerBoolean("isNewVersion", false);
    }

    public static boolean checkPermission(int devicePermissionType) {
        PluginScript.enter("checkPermission", devicePermissionType);
        return PluginScript.answerBoolean("checkPermission", true);
    }

    public static void requestPermission(int devicePermissionType, int devicePermissionCode) {
        PluginScript.enter("requestPermission", devicePermissionType, devicePermissionCode);
    }

    public static void gotoPermissionSetting(int devicePermissionType, int devicePermissionCode) {
        PluginScript.enter("gotoPermissionSetting", devicePermissionType, devicePermissionCode);
    }

    public static boolean resetApp() {
        PluginScript.enter("resetApp");
        return PluginScript.answerBoolean("resetApp", true);
    }
}
