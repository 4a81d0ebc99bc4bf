/*
 * Checks the Device facade and the standalone implementation behind it. The facade tests put in a
 * counting device and watch which calls get through, before and after Dispose. The standalone
 * tests use the singleton for its fixed answers, and a device of their own for saved data, which
 * they read back through a separate PrefsStore.
 */
#include "framework/device/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildVersion.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "framework/device/StandaloneDevice.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Velkor::Framework::Device::Device;
using Velkor::Framework::Device::DevicePermissionType;
using Velkor::Framework::Device::DeviceType;
using Velkor::Framework::Device::StandaloneDevice;

// Counts what reaches the implementation.
class CountingDevice final : public Velkor::Framework::Device::IDevice {
public:
    // Kept outside the device because the facade owns that one; the test still reads the counts
    // after Dispose.
    struct Counts {
        int init = 0;
        int gameStart = 0;
        int dispose = 0;
    };
    // Holds a reference, so the counts must outlive the device.
    explicit CountingDevice(Counts& counts) : counts_(counts) {}

    void Init() override { ++counts_.init; }
    // Qualified: inside the class the bare name is the operation.
    ::Velkor::Framework::Device::DeviceType DeviceType() override {
        return ::Velkor::Framework::Device::DeviceType::Android;
    }
    void SaveData(const std::string&, std::int32_t) override {}
    // The value differs from the -1 that the facade answers once disposed, so a reply shows which
    // side gave it. The same goes for the type and the app version.
    std::int32_t ReadData(const std::string&) override { return 7; }
    void EraseData(const std::string&) override {}
    std::int32_t GetVersionCode() override { return 0; }
    std::string GetVersionName() override { return "1.0.0"; }
    std::int32_t GetAppVersionCode() override { return 42; }
    std::string GetAppVersionName() override { return "4.2"; }
    void GameStart() override { ++counts_.gameStart; }
    void Vibrate(std::int64_t) override {}
    void RestartApp() override {}
    bool JumpToAppMarket(const std::string&) override { return true; }
    bool IsNewVersion() override { return true; }
    bool CheckPermission(DevicePermissionType) override { return false; }
    void RequestPermission(DevicePermissionType,
                           Velkor::Framework::Device::DevicePermissionCode) override {}
    void GotoPermissionSetting(DevicePermissionType,
                               Velkor::Framework::Device::DevicePermissionCode) override {}
    bool ResetApp() override { return true; }
    void Dispose() override { ++counts_.dispose; }

private:
    Counts& counts_;
};

TEST(DeviceFacade, GameStartReachesTheDeviceOnceAndDisposeLeavesFixedDefaults) {
    CountingDevice::Counts counts;
    Device device(std::make_unique<CountingDevice>(counts));
    device.Init();
    EXPECT_EQ(counts.init, 1);
    EXPECT_EQ(device.DeviceType(), DeviceType::Android);
    EXPECT_EQ(device.GetAppVersionCode(), 42);

    // Only the first of the three calls is passed on; isGameStart records that the start has
    // happened.
    device.GameStart();
    device.GameStart();
    device.GameStart();
    EXPECT_EQ(counts.gameStart, 1);
    EXPECT_TRUE(device.isGameStart);

    // Dispose reaches the device once. From here the facade answers by itself: UnKnow for the
    // type, -1 for numbers, an empty string for text and false for permissions.
    device.Dispose();
    EXPECT_EQ(counts.dispose, 1);
    EXPECT_EQ(device.DeviceType(), DeviceType::UnKnow);
    EXPECT_EQ(device.GetAppVersionCode(), -1);
    EXPECT_EQ(device.ReadData("k"), -1);
    EXPECT_EQ(device.GetAppVersionName(), "");
    EXPECT_FALSE(device.CheckPermission(DevicePermissionType::Camera));
    device.RestartApp();  // nothing to reach: no effect, no crash
}

class StandaloneDeviceTest : public services_test::ServicesTest {};

TEST_F(StandaloneDeviceTest, TheSingletonIsTheStandaloneDeviceWithItsFixedAnswers) {
    Device& device = Device::Instance();
    // Expected without any platform condition, so the standalone device reports Windows wherever
    // the tests run.
    EXPECT_EQ(device.DeviceType(), DeviceType::Windows);
    // The version text is the build's, the one `shudu --version` shows.
    EXPECT_EQ(device.GetAppVersionCode(), 1000);
    EXPECT_EQ(device.GetVersionCode(), 1000);
    EXPECT_EQ(device.GetAppVersionName(), BuildVersion::kText);
    EXPECT_EQ(engine::Platform::appVersion(), BuildVersion::kText);
    EXPECT_TRUE(device.CheckPermission(DevicePermissionType::Storage));
    EXPECT_FALSE(device.JumpToAppMarket("com.xiaomi.market"));
    EXPECT_FALSE(device.IsNewVersion());
    EXPECT_FALSE(device.ResetApp());

    // Sets isGameStart on this facade, so that the false read after Dispose can only come from a
    // new one.
    device.GameStart();
    device.Dispose();
    // Has to come before the next Instance call, which creates the facade again.
    EXPECT_FALSE(Device::HasInstance());
    EXPECT_FALSE(Device::Instance().isGameStart) << "a new facade after Dispose";
    // Removes the facade that the line above created, so none is left for the next test.
    Device::Instance().Dispose();
}

TEST_F(StandaloneDeviceTest, SaveDataIsReadBackAndOnDiskAtOnce) {
    StandaloneDevice device;
    device.SaveData("k", 5);
    EXPECT_EQ(device.ReadData("k"), 5);
    // A second connection sees only what was saved.
    engine::PrefsStore onDisk(data.str());
    // The fallback of 0 differs from the saved 5, so a value that never reached the disk would
    // fail here.
    EXPECT_EQ(onDisk.GetInt("k", 0), 5);

    device.EraseData("k");
    // An erased key reads as 0 from the standalone device, unlike the -1 of a disposed facade.
    EXPECT_EQ(device.ReadData("k"), 0);
}

}  // namespace
