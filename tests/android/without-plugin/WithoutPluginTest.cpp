// A phone build whose plug-in is missing: the JVM runs, but has no
// velkor.sdktool classes. Start-up says so once and the game runs on, every
// SDK and device operation answering as an absent part does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRuntime.h"
#include "framework/device/Device.h"
#include "framework/device/DeviceMono.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/android/AndroidHelper.h"
#include "tests/support/LogCapture.h"

namespace {

using Velkor::Framework::Device::Device;
using Velkor::Framework::Device::DeviceMono;
using Velkor::Framework::Device::DevicePermissionType;
using Velkor::Framework::Device::DeviceType;
using Velkor::Framework::SDK::AndroidHelper;
using Velkor::Framework::SDK::AnySDK;
using SdkType = Velkor::Framework::SDK::AnySDKDefine::SdkType;

TEST(WithoutPluginTest, StartUpReportsTheMissingClassesAndEveryPartAnswersItsDefault) {
    // The capture has to exist before the first use of the SDK, because the reports about the
    // missing classes are written during the calls that follow.
    testing_support::LogCapture log;
    AnySDK& sdk = AnySDK::Instance();
    EXPECT_FALSE(AndroidHelper::GetPlugin());
    EXPECT_FALSE(AndroidHelper::GetActivity());
    EXPECT_FALSE(AndroidHelper::GetSDKPlugin());
    EXPECT_TRUE(log.contains("velkor.sdktool.OndrelPlugin is unavailable"));
    EXPECT_TRUE(log.contains("velkor.sdktool.SDKPlugin is unavailable"));

    // Absent parts answer with a value of the right type: -1 for numbers, empty text, false, or
    // nullopt where the result is optional.
    EXPECT_EQ(sdk.GetChannelId(), -1);
    EXPECT_EQ(sdk.GetUid(), "");
    EXPECT_EQ(sdk.GetChannelName(), "");
    EXPECT_FALSE(sdk.IsLogin());
    EXPECT_EQ(sdk.GetSubChannel(), std::nullopt);
    // These three calls return nothing to compare. The test passes them by getting through, since
    // an exception that escaped would fail it.
    sdk.Login();
    sdk.LoadAndShowAd(SdkType::RewardVideo, "{}", 0);
    sdk.ReportException(4, "n", "r", "s", false);

    Device& device = Device::Instance();
    // The platform is still reported as Android, so this answer does not depend on the plug-in's
    // classes.
    EXPECT_EQ(device.DeviceType(), DeviceType::Android);
    EXPECT_EQ(device.GetAppVersionCode(), -1);
    EXPECT_EQ(device.ReadData("k"), -1);
    EXPECT_FALSE(device.CheckPermission(DevicePermissionType::Camera));
}

TEST(WithoutPluginTest, TheBootDoesNotWaitForASplashScreenThatNeverEnds) {
    testing_support::LogCapture log;
    engine::HeadlessRuntime runtime;
    DeviceMono& receiver =
        engine::GameObject::Create(DeviceMono::kReceiverName).AddComponent<DeviceMono>();
    runtime.Step();
    // A frame alone does not set the flag, which shows that the change below comes from GameStart.
    EXPECT_FALSE(receiver.SplashOK);
    Device::Instance().GameStart();
    // The flag is already set when GameStart returns, with no further Step: without the plug-in no
    // message about the splash screen's end could arrive later.
    EXPECT_TRUE(receiver.SplashOK);
}

}  // namespace
