// The six Android SDK parts through the facade, against the plug-in double in
// the real JVM: every Java method by its name and signature, arguments
// unchanged, answers passed back, Java failures handed to the caller, and
// what the parts do without a plug-in object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/java/JavaException.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/SDK.h"
#include "framework/sdk/android/AndroidAdSDK.h"
#include "framework/sdk/android/AndroidChannelSDK.h"
#include "framework/sdk/android/AndroidCrashLogSDK.h"
#include "framework/sdk/android/AndroidHelper.h"
#include "framework/sdk/android/AndroidLogSDK.h"
#include "framework/sdk/android/AndroidSDK.h"
#include "framework/sdk/android/AndroidUserSDK.h"
#include "tests/android/AndroidTestSupport.h"

namespace {

using android_test::PluginScript;
using engine::java::JavaException;
using Velkor::Framework::SDK::AndroidHelper;
using Velkor::Framework::SDK::AnySDK;
using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;
using testing::ElementsAre;
namespace SDK = Velkor::Framework::SDK;

// Tests against the process-wide facade, which they share with the plug-in double; a test that
// compares the whole journal must therefore start it from a known point.
class AndroidSdkTest : public android_test::PluginTest {
protected:
    // The process-wide facade, built by this build's (Android) builder; the
    // double's journal starts empty after it.
    AnySDK& facade() {
        // The facade is fetched before the reset: building it calls the plug-in, and with the two
        // lines swapped setLogLevel(1) would turn up in the journals the tests compare.
        AnySDK& sdk = AnySDK::Instance();
        PluginScript::Reset();
        return sdk;
    }
};

TEST_F(AndroidSdkTest, TheFacadeStartsThePlugInAtDebugLevelThroughTheAndroidParts) {
    // Taken directly and not through facade(), whose reset would wipe the very calls this test
    // looks at.
    AnySDK& sdk = AnySDK::Instance();
    // After the helper's start-up calls, when this process had not made them yet.
    const std::vector<std::string> calls = PluginScript::Calls();
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    // Only the last call is compared, because the helper's own start-up calls may or may not stand
    // before it.
    EXPECT_EQ(calls.back(), "setLogLevel(1)");
    EXPECT_EQ(PluginScript::Count("setLogLevel"), 1);
    ASSERT_NE(sdk.GetSDK(), nullptr);
    const SDK::SDK& holder = *sdk.GetSDK();
    // A dynamic_cast to the concrete class gives null for any other implementation, so these
    // checks show which parts the builder chose.
    EXPECT_NE(dynamic_cast<SDK::AndroidSDK*>(holder.SDKSDK.get()), nullptr);
    EXPECT_NE(dynamic_cast<SDK::AndroidChannelSDK*>(holder.ChannelSDK.get()), nullptr);
    EXPECT_NE(dynamic_cast<SDK::AndroidUserSDK*>(holder.UserSDK.get()), nullptr);
    EXPECT_NE(dynamic_cast<SDK::AndroidLogSDK*>(holder.LogSDK.get()), nullptr);
    EXPECT_NE(dynamic_cast<SDK::AndroidAdSDK*>(holder.AdSDK.get()), nullptr);
    EXPECT_NE(dynamic_cast<SDK::AndroidCrashLogSDK*>(holder.CrashLogSDK.get()), nullptr);
    // The concrete type is needed to reach the `plugin` member.
    const auto* channel = dynamic_cast<SDK::AndroidChannelSDK*>(holder.ChannelSDK.get());
    ASSERT_NE(channel, nullptr);
    // Compares the identity of the Java objects. Two references to one object may differ as JNI
    // handles, so comparing handles would prove nothing.
    EXPECT_TRUE(channel->plugin.IsSameObject(AndroidHelper::GetSDKPlugin()))
        << "each part holds the helper's SDKPlugin";
}

// One facade operation and the one Java call it must make. A wrong method
// name or signature in a part fails here: the real JVM looks it up.
struct Forwarding {
    // Names the row in a failure message.
    const char* operation;
    // Takes the facade as a parameter, so the table can be built before the facade is fetched.
    std::function<void(AnySDK&)> call;
    // The journal entry expected: the Java name, then the arguments joined by ", ", with texts
    // unquoted.
    const char* javaCall;
};

TEST_F(AndroidSdkTest, EveryOperationCallsItsJavaMethodWithItsArgumentsUnchanged) {
    // Ad kinds cross to Java as plain numbers: RewardVideo as 25, Interstitial as 26, Banner as
    // 28. JSON and Chinese texts are among the arguments to show that they arrive unescaped and
    // unaltered.
    const std::vector<Forwarding> table = {
        {"SetLogLevel", [](AnySDK& s) { s.SetLogLevel(4); }, "setLogLevel(4)"},
        {"ExitGame", [](AnySDK& s) { s.ExitGame(); }, "exitGame()"},
        {"GetChannelId", [](AnySDK& s) { s.GetChannelId(); }, "getChannelID()"},
        {"GetChannelAppId", [](AnySDK& s) { s.GetChannelAppId(); }, "getChannelAppId()"},
        {"GetChannelName", [](AnySDK& s) { s.GetChannelName(); }, "getChannelName()"},
        {"GetChannelCustomParams", [](AnySDK& s) { s.GetChannelCustomParams(); },
         "getChannelCustomParams()"},
        {"Login", [](AnySDK& s) { s.Login(); }, "login()"},
        {"LoginWithoutRealnameAuth", [](AnySDK& s) { s.LoginWithoutRealnameAuth(); },
         "loginWithoutRealnameAuth()"},
        {"Logout", [](AnySDK& s) { s.Logout(); }, "logout()"},
        {"IsLogin", [](AnySDK& s) { s.IsLogin(); }, "isLogin()"},
        {"GetSid", [](AnySDK& s) { s.GetSid(); }, "getSid()"},
        {"SaveSid", [](AnySDK& s) { s.SaveSid("sid-9"); }, "saveSid(sid-9)"},
        {"GetUid", [](AnySDK& s) { s.GetUid(); }, "getUid()"},
        {"SaveUid", [](AnySDK& s) { s.SaveUid("玩家9"); }, "saveUid(玩家9)"},
        {"GetChannelLoginParams", [](AnySDK& s) { s.GetChannelLoginParams(); },
         "getChannelLoginParams()"},
        {"ShowAgreementWithLicence", [](AnySDK& s) { s.ShowAgreementWithLicence(); },
         "showAgreementWithLicence()"},
        {"ShowAgreementWithPrivacy", [](AnySDK& s) { s.ShowAgreementWithPrivacy(); },
         "showAgreementWithPrivacy()"},
        {"GetSubChannel", [](AnySDK& s) { s.GetSubChannel(); }, "getSubChannel()"},
        {"SetUserUniqueID", [](AnySDK& s) { s.SetUserUniqueID("u-1"); }, "setUserUniqueID(u-1)"},
        {"OnEventRegister", [](AnySDK& s) { s.OnEventRegister("phone", true); },
         "onEventRegister(phone, true)"},
        {"OnGameAddiction", [](AnySDK& s) { s.OnGameAddiction("play", R"({"minutes":90})"); },
         R"(onGameAddiction(play, {"minutes":90}))"},
        {"OnEventPurchase",
         [](AnySDK& s) { s.OnEventPurchase("coin", "金币", "p-1", 2, "store", "gold", 30, false); },
         "onEventPurchase(coin, 金币, p-1, 2, store, gold, 30, false)"},
        {"AdButtonClick", [](AnySDK& s) { s.AdButtonClick("rv", "tips", "board"); },
         "adButtonClick(rv, tips, board)"},
        {"AdShow", [](AnySDK& s) { s.AdShow("rv", "tips", "board"); }, "adShow(rv, tips, board)"},
        {"AdShowEnd", [](AnySDK& s) { s.AdShowEnd("rv", "tips", "board", "reward"); },
         "adShowEnd(rv, tips, board, reward)"},
        {"LoadAd", [](AnySDK& s) { s.LoadAd(SdkType::Interstitial, R"({"rules":[]})", 5); },
         R"(loadAd(26, {"rules":[]}, 5))"},
        {"HideAd", [](AnySDK& s) { s.HideAd(SdkType::Banner); }, "hideAd(28)"},
        {"ShowAd", [](AnySDK& s) { s.ShowAd(SdkType::Interstitial); }, "showAd(26)"},
        {"LoadAndShowAd", [](AnySDK& s) { s.LoadAndShowAd(SdkType::RewardVideo, "{}", 0); },
         "loadAndShowAd(25, {}, 0)"},
        {"ReportException",
         [](AnySDK& s) {
             // The stack holds a real line break, and so does the expected entry: a call with a
             // multi-line argument must still count as one call.
             s.ReportException(4, "NullReferenceException(12)", "why", "A.b()\nC.d()", false);
         },
         "reportException(4, NullReferenceException(12), why, A.b()\nC.d(), false)"},
    };
    AnySDK& sdk = facade();
    for (const Forwarding& row : table) {
        SCOPED_TRACE(row.operation);
        // Emptied for each row, so that the single expected entry means exactly one Java call: a
        // part that calls twice, or asks something else first, fails.
        PluginScript::Reset();
        row.call(sdk);
        EXPECT_THAT(PluginScript::Calls(), ElementsAre(row.javaCall));
    }
}

TEST_F(AndroidSdkTest, AnswersOfThePlugInArePassedBack) {
    AnySDK& sdk = facade();
    // The double's default answers, covering the int, String and boolean return types.
    EXPECT_EQ(sdk.GetChannelId(), 7);
    // The id is passed as text; its value is far beyond a 32-bit int.
    EXPECT_EQ(sdk.GetChannelAppId(), "2882303761517000007");
    EXPECT_EQ(sdk.GetChannelName(), "xiaomi");
    EXPECT_EQ(sdk.GetChannelCustomParams(), "{}");
    EXPECT_EQ(sdk.GetUid(), "2024001");
    EXPECT_EQ(sdk.GetSid(), "sid-2024001");
    EXPECT_EQ(sdk.GetSubChannel(), "xiaomi_store");
    EXPECT_FALSE(sdk.IsLogin());

    // Changes what the double answers from 2024001 to 2024002, so the next read shows that the id
    // is fetched from the plug-in again and not remembered from the first call.
    sdk.SaveUid("2024002");
    EXPECT_EQ(sdk.GetUid(), "2024002");
    // Answers are scripted as text whatever the Java return type: "1024" comes back as an int,
    // "true" as a boolean.
    PluginScript::Answer("getChannelID", "1024");
    PluginScript::Answer("isLogin", "true");
    PluginScript::Answer("getChannelName", "渠道");
    EXPECT_EQ(sdk.GetChannelId(), 1024);
    EXPECT_TRUE(sdk.IsLogin());
    EXPECT_EQ(sdk.GetChannelName(), "渠道");
}

TEST_F(AndroidSdkTest, NullTextsAreTheEmptyTextExceptTheSubChannel) {
    AnySDK& sdk = facade();
    // The loop covers seven methods that return a Java String, the kind of result that can be
    // null.
    for (const char* method : {"getUid", "getSid", "getChannelAppId", "getChannelName",
                               "getChannelCustomParams", "getChannelLoginParams", "getSubChannel"})
        PluginScript::AnswerNull(method);
    EXPECT_EQ(sdk.GetUid(), "");
    EXPECT_EQ(sdk.GetSid(), "");
    EXPECT_EQ(sdk.GetChannelAppId(), "");
    EXPECT_EQ(sdk.GetChannelName(), "");
    EXPECT_EQ(sdk.GetChannelCustomParams(), "");
    EXPECT_EQ(sdk.GetChannelLoginParams(), "");
    // The one text for which a caller can tell "none" from "empty", so it must not be turned into
    // "" like the six above.
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt) << "no text, not the empty text";
}

// The bridge neither catches nor reports what the plug-in raises.
TEST_F(AndroidSdkTest, FailuresRaisedByThePlugInReachTheCallerOfTheFacade) {
    // A Java method made to raise, the facade call that leads to it and the class of the exception
    // expected back.
    struct Failing {
        const char* javaMethod;
        std::function<void(AnySDK&)> call;
        const char* exceptionClass;
    };
    // The rows cover calls that return an int, a String and nothing, since the exception must be
    // noticed after each kind. java.io.IOException adds a checked exception, which JNI passes on
    // like the others.
    const std::vector<Failing> table = {
        {"getChannelID", [](AnySDK& s) { s.GetChannelId(); }, "java.lang.IllegalStateException"},
        {"getUid", [](AnySDK& s) { s.GetUid(); }, "java.lang.SecurityException"},
        {"login", [](AnySDK& s) { s.Login(); }, "java.lang.IllegalStateException"},
        {"loadAndShowAd", [](AnySDK& s) { s.LoadAndShowAd(SdkType::RewardVideo, "{}", 0); },
         "java.lang.UnsupportedOperationException"},
        {"reportException", [](AnySDK& s) { s.ReportException(4, "n", "r", "s", false); },
         "java.io.IOException"},
    };
    AnySDK& sdk = facade();
    for (const Failing& row : table) {
        SCOPED_TRACE(row.javaMethod);
        // From here on the named method raises this exception when called, until the failure is
        // lifted below.
        PluginScript::Fail(row.javaMethod, row.exceptionClass, "plug-in says no");
        try {
            row.call(sdk);
            // Reached only if the call returned normally. The failure is not fatal, so the script
            // is still cleaned up and the other rows still run.
            ADD_FAILURE() << "nothing raised";
        } catch (const JavaException& e) {
            // The class name is compared in its dotted Java form, not the slashed form of JNI
            // signatures.
            EXPECT_EQ(e.ClassName(), row.exceptionClass);
            EXPECT_EQ(e.Message(), "plug-in says no");
        }
        // A null class lifts the failure. Without this, getChannelID would still raise at the end
        // of the test.
        PluginScript::Fail(row.javaMethod, nullptr, nullptr);
    }
    // Also shows that no Java exception was left pending on this thread, where it would upset the
    // next JNI call.
    EXPECT_EQ(sdk.GetChannelId(), 7) << "the parts work on after a failure";
}

// The game calls from its main thread; the bridge works from any other too.
TEST_F(AndroidSdkTest, APartCalledFromAnotherThreadReachesThePlugInFromAnAttachedThread) {
    // Built on the test's own thread, so that the other thread makes a single call and the
    // start-up does not run there.
    AnySDK& sdk = facade();
    std::int32_t channel = 0;
    // Joined at once: `channel` is read only after the thread has written it.
    std::thread([&] { channel = sdk.GetChannelId(); }).join();
    EXPECT_EQ(channel, 7);
    EXPECT_THAT(PluginScript::Calls(), ElementsAre("getChannelID()"));
    // A native thread must be attached to the JVM before it can call Java, and this is the name it
    // is attached under. Entry 0 is the only call in the journal.
    EXPECT_EQ(PluginScript::CallThread(0), "shudu-native");
}

// What the parts answer on a phone whose plug-in could not be had.
TEST_F(AndroidSdkTest, PartsWithoutAPlugInObjectAnswerAsAbsentParts) {
    // The parts are made directly, because those inside the shared facade must keep their plug-in
    // object for other tests.
    SDK::AndroidSDK sdk;
    SDK::AndroidChannelSDK channel;
    SDK::AndroidUserSDK user;
    SDK::AndroidLogSDK logs;
    SDK::AndroidAdSDK ads;
    SDK::AndroidCrashLogSDK crash;
    // Assigns from right to left: the crash part's handle is emptied first, and the empty handle
    // is then copied along the chain to the other five.
    sdk.plugin = channel.plugin = user.plugin = logs.plugin = ads.plugin = crash.plugin = {};
    // Follows the construction, so that calls made while the parts were set up cannot spoil the
    // empty journal expected at the end.
    PluginScript::Reset();

    // Operations without a result must simply return; an exception from one of them would fail the
    // test.
    sdk.SetLogLevel(1);
    sdk.ExitGame();
    // -1 stands for "no channel", apart from real answers such as the double's 7.
    EXPECT_EQ(channel.GetChannelId(), -1);
    // No plug-in gives no text at all, whereas a null answer from a present plug-in reaches the
    // facade's caller as "".
    EXPECT_EQ(channel.GetChannelAppId(), std::nullopt);
    EXPECT_EQ(channel.GetChannelName(), std::nullopt);
    EXPECT_EQ(channel.GetChannelCustomParams(), std::nullopt);
    user.Login();
    user.LoginWithoutRealnameAuth();
    user.Logout();
    user.SaveSid("s");
    user.SaveUid("u");
    user.ShowAgreementWithLicence();
    user.ShowAgreementWithPrivacy();
    // Without a plug-in nobody counts as logged in.
    EXPECT_FALSE(user.IsLogin());
    EXPECT_EQ(user.GetSid(), std::nullopt);
    EXPECT_EQ(user.GetUid(), std::nullopt);
    EXPECT_EQ(user.GetChannelLoginParams(), std::nullopt);
    EXPECT_EQ(logs.GetSubChannel(), std::nullopt);
    logs.SetUserUniqueID("u");
    logs.OnEventRegister("m", true);
    logs.OnGameAddiction("e", "{}");
    logs.OnEventPurchase("a", "b", "c", 1, "d", "e", 2, true);
    logs.AdButtonClick("a", "b", "c");
    logs.AdShow("a", "b", "c");
    logs.AdShowEnd("a", "b", "c", "d");
    ads.LoadAd(SdkType::Banner, "{}", 0);
    ads.HideAd(SdkType::Banner);
    ads.ShowAd(SdkType::Banner);
    ads.LoadAndShowAd(SdkType::Banner, "{}", 0);
    crash.ReportException(4, "n", "r", "s", false);
    // The handles were emptied but the double is still running, so an empty journal shows that no
    // part found another way to it, for example by asking the helper again.
    EXPECT_TRUE(PluginScript::Calls().empty());
}

}  // namespace
