/*
 * Checks the static read and write calls of PrefsDataManager against a store opened in a temporary
 * data folder. State passes between the calls only through keys in that store, and the fixture
 * gives each test a fresh folder. The cases fix how a value written as one type reads back as
 * another, what an absent key yields, and that values saved before a shutdown are found by the
 * next start.
 */
#include "framework/device/PrefsDataManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "framework/device/PrefsDefine.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Velkor::Framework::Device::PrefsDataManager;
using Velkor::Framework::Device::PrefsDefine;

class PrefsDataManagerTest : public services_test::ServicesTest {};

// Only a stored 1 reads as true: 2 and -1 give false even with a default of true. The default
// counts solely for an absent key.
TEST_F(PrefsDataManagerTest, ReadBoolIsTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<std::int32_t> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {2, true, false},  {1, false, true},           {0, true, false},
        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Without this the two absent rows would find the -1 written by the row before them.
        PrefsDataManager::DeleteData("flag");
        if (c.stored)
            PrefsDataManager::WriteData("flag", *c.stored);
        EXPECT_EQ(PrefsDataManager::ReadBool("flag", c.defaultValue), c.expected);
    }
}

TEST_F(PrefsDataManagerTest, BoolsAreStoredAsTheIntegersOneAndZero) {
    PrefsDataManager::WriteData("on", true);
    PrefsDataManager::WriteData("off", false);
    EXPECT_EQ(PrefsDataManager::ReadInt("on", 0), 1);
    // The default 7 differs from the expected 0, so a lost write cannot pass as a stored false.
    EXPECT_EQ(PrefsDataManager::ReadInt("off", 7), 0);
}

TEST_F(PrefsDataManagerTest, ALiteralTextIsStoredAsText) {
    // C++ prefers turning a literal into bool over building a std::string, so the text read back
    // proves the right conversion was taken.
    PrefsDataManager::WriteData(PrefsDefine::AppLastDate, "2024-05-01 08:00:00");
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppLastDate, ""), "2024-05-01 08:00:00");
    // Text is not parsed as a number: the read gives the caller's -5, not 2024.
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppLastDate, -5), -5);
}

TEST_F(PrefsDataManagerTest, AbsentKeysReadAsTheCallersDefault) {
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppRVLeftTimes));
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppRVLeftTimes, -1), -1);
    EXPECT_EQ(PrefsDataManager::ReadString(PrefsDefine::AppData, ""), "");
    EXPECT_FLOAT_EQ(PrefsDataManager::ReadFloat("volume", 0.5f), 0.5f);
}

TEST_F(PrefsDataManagerTest, FirstLoginReadsOneOnAFreshInstallAndZeroAfterTheFirstStart) {
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppFirstLogin, 1), 1);
    PrefsDataManager::WriteData(PrefsDefine::AppFirstLogin, 0);
    PrefsDataManager::Save();

    engine::Platform::Shutdown();  // the next start opens the store again

    EXPECT_TRUE(PrefsDataManager::HasData(PrefsDefine::AppFirstLogin));
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppFirstLogin, 1), 0);
}

TEST_F(PrefsDataManagerTest, EraseRemovesEveryKey) {
    PrefsDataManager::WriteData(PrefsDefine::AutoLogin, 1);
    PrefsDataManager::WriteData(PrefsDefine::AppBindTeamData, R"({"id":3})");
    PrefsDataManager::WriteData("f", 1.5f);
    PrefsDataManager::Erase();
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AutoLogin));
    EXPECT_FALSE(PrefsDataManager::HasData(PrefsDefine::AppBindTeamData));
    EXPECT_FALSE(PrefsDataManager::HasData("f"));
}

}  // namespace
