// The Android device against the plug-in double in the real JVM: every
// static method of OndrelPlugin by its name and signature, through the
// device facade as the game reaches it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/java/JavaException.h"
#include "framework/device/AndroidDevice.h"
#include "framework/device/Device.h"
#include "framework/device/DeviceDefine.h"
#include "framework/sdk/android/AndroidHelper.h"
#include "tests/android/AndroidTestSupport.h"

namespace {

using android_test::PluginScript;
using engine::java::JavaException;
using testing::ElementsAre;
using Velkor::Framework::Device::AndroidDevice;
using Velkor::Framework::Device::Device;
using Velkor::Framework::Device::DevicePermissionCode;
using Velkor::Framework::Device::DevicePermissionType;
using Velkor::Framework::Device::DeviceType;
using Velkor::Framework::SDK::AndroidHelper;

// The plug-in double records the Java calls it receives as text and answers from a script, so a
// test can check both what crossed into Java and what came back. Tests get the facade through
// device(), which starts them with an empty record.
class AndroidDeviceTest : public android_test::PluginTest {
protected:
    Device& device() {
        Device& facade = Device::Instance();
        // Reset after Instance(), because creating the facade may itself call the plug-in, and
        // those calls would count against the test.
        PluginScript::Reset();
        return facade;
    }
};

TEST_F(AndroidDeviceTest, TheFacadeUsesTheAndroidDeviceOnThePlugInObject) {
    Device& facade = device();
    // The cast gives null for another kind of device, so the pointer has to be asserted before its
    // members are read.
    const auto* android = dynamic_cast<AndroidDevice*>(facade.mDevice.get());
    ASSERT_NE(android, nullptr);
    // Two JNI references to one Java object can have different values, so identity is asked of the
    // JVM and not decided by comparing handles.
    EXPECT_TRUE(android->plugin.IsSameObject(AndroidHelper::GetPlugin()));
    EXPECT_TRUE(android->activityContext.IsSameObject(AndroidHelper::GetActivity()));
    EXPECT_EQ(facade.DeviceType(), DeviceType::Android);
    // These differ from GetAppVersionCode() and GetAppVersionName(), which ask Java and get 12 and
    // 1.2.0 from the double.
    EXPECT_EQ(facade.GetVersionCode(), 0);
    EXPECT_EQ(facade.GetVersionName(), "1.0.0");
    EXPECT_TRUE(PluginScript::Calls().empty()) << "those three are answered without Java";
}

TEST_F(AndroidDeviceTest, EveryOperationCallsItsJavaMethodWithItsArgumentsUnchanged) {
    struct Forwarding {
        const char* operation;
        std::function<void(Device&)> call;
        const char* javaCall;
    };
    // A new operation needs a row here with the exact text the double records. The Vibrate value
    // is larger than 32 bits can hold: cut to an int it would arrive as 705032704, so the row also
    // proves that a Java long is passed.
    const std::vector<Forwarding> table = {
        {"SaveData", [](Device& d) { d.SaveData("best", 7); }, "saveData(best, 7)"},
        {"ReadData", [](Device& d) { d.ReadData("best"); }, "readData(best)"},
        {"EraseData", [](Device& d) { d.EraseData("best"); }, "eraseData(best)"},
        {"Vibrate", [](Device& d) { d.Vibrate(5'000'000'000); }, "vibrate(5000000000)"},
        {"GetAppVersionCode", [](Device& d) { d.GetAppVersionCode(); }, "getVersionCode()"},
        {"GetAppVersionName", [](Device& d) { d.GetAppVersionName(); }, "getVersionName()"},
        {"GameStart", [](Device& d) { d.GameStart(); }, "gameStart()"},
        {"RestartApp", [](Device& d) { d.RestartApp(); }, "restartApp()"},
        {"JumpToAppMarket", [](Device& d) { d.JumpToAppMarket("com.xiaomi.market"); },
         "jumpToAppMarket(com.xiaomi.market)"},
        {"IsNewVersion", [](Device& d) { d.IsNewVersion(); }, "isNewVersion()"},
        {"CheckPermission", [](Device& d) { d.CheckPermission(DevicePermissionType::Storage); },
         "checkPermission(25165824)"},
        {"RequestPermission",
         [](Device& d) {
             // Type and code are both passed as numbers, so swapping them would still call the
             // method; the expected "4, 3" fixes their order.
             d.RequestPermission(DevicePermissionType::ScanQrCode,
                                 DevicePermissionCode::ScanQrCode);
         },
         "requestPermission(4, 3)"},
        {"GotoPermissionSetting",
         [](Device& d) {
             d.GotoPermissionSetting(DevicePermissionType::Voip, DevicePermissionCode::Voip);
         },
         "gotoPermissionSetting(25166080, 100)"},
        {"ResetApp", [](Device& d) { d.ResetApp(); }, "resetApp()"},
    };
    Device& facade = device();
    for (const Forwarding& row : table) {
        SCOPED_TRACE(row.operation);
        PluginScript::Reset();
        row.call(facade);
        // ElementsAre with one entry also fails on an extra call, so an operation may not ask Java
        // anything else on the way.
        EXPECT_THAT(PluginScript::Calls(), ElementsAre(row.javaCall));
    }
}

TEST_F(AndroidDeviceTest, AnswersOfThePlugInArePassedBack) {
    Device& facade = device();
    facade.SaveData("best", 7);
    EXPECT_EQ(facade.ReadData("best"), 7);
    facade.EraseData("best");
    // An erased key reads as 0, unlike the -1 that ReadData gives without a plug-in object.
    EXPECT_EQ(facade.ReadData("best"), 0);
    EXPECT_EQ(facade.GetAppVersionCode(), 12);
    EXPECT_EQ(facade.GetAppVersionName(), "1.2.0");
    EXPECT_TRUE(facade.JumpToAppMarket("com.xiaomi.market"));
    EXPECT_FALSE(facade.IsNewVersion());
    EXPECT_TRUE(facade.CheckPermission(DevicePermissionType::Camera));
    EXPECT_TRUE(facade.ResetApp());

    // Answers are scripted as text and arrive in the method's return type: "105" as an integer,
    // "false" as a boolean. A null Java string becomes an empty one, so callers need no null
    // check.
    PluginScript::Answer("getVersionCode", "105");
    PluginScript::Answer("checkPermission", "false");
    PluginScript::AnswerNull("getVersionName");
    EXPECT_EQ(facade.GetAppVersionCode(), 105);
    EXPECT_FALSE(facade.CheckPermission(DevicePermissionType::Camera));
    EXPECT_EQ(facade.GetAppVersionName(), "");
}

TEST_F(AndroidDeviceTest, GameStartReachesThePlugInOnce) {
    Device& facade = device();
    PluginScript::SplashOnGameStart(false);
    facade.GameStart();
    facade.GameStart();
    facade.GameStart();
    EXPECT_EQ(PluginScript::Count("gameStart"), 1);
}

TEST_F(AndroidDeviceTest, FailuresRaisedByThePlugInReachTheCaller) {
    Device& facade = device();
    PluginScript::Fail("readData", "java.lang.IllegalStateException", "store locked");
    try {
        facade.ReadData("best");
        // Reached when no exception was thrown; without it the test would pass with nothing
        // checked.
        ADD_FAILURE() << "nothing raised";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.Message(), "store locked");
    }
    // JNI allows few calls while a Java exception is pending, so it must be cleared when it is
    // turned into a C++ one. This ordinary call shows that the device still works afterwards.
    EXPECT_EQ(facade.GetAppVersionCode(), 12);
}

TEST_F(AndroidDeviceTest, WithoutAPlugInObjectItAnswersAsNoDevice) {
    AndroidDevice device;
    device.Init();
    // Cleared after Init(), which leaves a device that has been set up but has no Java object to
    // call.
    device.plugin = {};
    PluginScript::Reset();
    device.SaveData("k", 1);
    device.EraseData("k");
    device.Vibrate(10);
    device.GameStart();
    device.RestartApp();
    device.RequestPermission(DevicePermissionType::Camera, DevicePermissionCode::ScanQrCode);
    device.GotoPermissionSetting(DevicePermissionType::Camera, DevicePermissionCode::ScanQrCode);
    // Integers fall back to -1, text to empty and questions to false. The operations above that
    // return nothing must simply do nothing.
    EXPECT_EQ(device.ReadData("k"), -1);
    EXPECT_EQ(device.GetAppVersionCode(), -1);
    EXPECT_EQ(device.GetAppVersionName(), "");
    EXPECT_FALSE(device.JumpToAppMarket("m"));
    EXPECT_FALSE(device.IsNewVersion());
    EXPECT_FALSE(device.CheckPermission(DevicePermissionType::Camera));
    EXPECT_FALSE(device.ResetApp());
    EXPECT_EQ(device.DeviceType(), DeviceType::Android);
    EXPECT_TRUE(PluginScript::Calls().empty());
}

}  // namespace
