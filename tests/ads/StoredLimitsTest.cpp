// The ad services' stored entries at the edges of their ranges, as a damaged
// or doctored preferences store can hold them: read and counted on without
// overflow (the inputs come from the fuzz targets strategy_prefs and
// retry_data).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads/LocalDateTime.h"
#include "tests/ads/AdTestSupport.h"

namespace {

using namespace ad_test;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(StoredDateRangeTest, OnlyMomentsFrom1970To2199AreRead) {
    for (const char* text : {"1970-01-01T00:00:00Z", "\"2199-12-31T23:59:59.9999999Z\"",
                             "\"2024-06-01T20:00:00+08:00\""})
        EXPECT_TRUE(LocalDateTime::Parse(text)) << text;
    // The clock holds 1677 to 2262 in nanoseconds; these overflowed it.
    for (const char* text : {"0001-01-01T00:00:00Z", "1969-12-31T23:59:59Z", "2200-01-01T00:00:00Z",
                             "4046-06-01 08:30:00", "\"9999-12-31T23:59:59-14:00\""})
        EXPECT_FALSE(LocalDateTime::Parse(text)) << text;
}

class StoredLimitsTest : public AdTest {};

TEST_F(StoredLimitsTest, ACoolDownStoredAtTheTopOfTheRangeIsShownAndKeptWithinIt) {
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolTime, kMax);
    PrefsDataManager::WriteData(PrefsDefine::AppAdCoolType, static_cast<int>(AdCoolType::Ad));
    PrefsDataManager::WriteData(PrefsDefine::AppLastCloseDate, "\"4046-06-01T08:30:00Z\"");
    StrategyManager::Instance().Dispose();
    StrategyManager& strategy = StrategyManager::Instance();
    ASSERT_TRUE(strategy.IsAdCool()) << "an unreadable close date counts as now";
    EXPECT_EQ(strategy.AdCoolTime(), kMax);
    strategy.OnUpdate(1);
    EXPECT_EQ(strategy.AdCoolTime(), kMax) << "float seconds: one less is the same";
    EXPECT_EQ(PrefsDataManager::ReadInt(PrefsDefine::AppAdCoolTime, 0), kMax);
}

TEST_F(StoredLimitsTest, AFailedReportOnACountAtTheTopOfTheRangeLeavesItThere) {
    LoadScene::gameUpdateAccountData.emplace();  // an account record in force
    PrefsDataManager::WriteData(
        PrefsDefine::AppRetryData,
        R"({"retryBanNum":2147483647,"retry20001Num":-2147483648,"retryViewAdNum":2147483646})");
    RetryService& retry = RetryService::Instance();
    retry.Init();
    for (std::int32_t type : {LoadScene::RETRY_BAN, LoadScene::RETRY_20001, LoadScene::RETRY_VIEWAD,
                              LoadScene::RETRY_VIEWAD})
        retry.AddRetry(type);
    EXPECT_EQ(
        PrefsDataManager::ReadString(PrefsDefine::AppRetryData, ""),
        R"({"retryBanNum":2147483647,"retry20001Num":-2147483647,"retryViewAdNum":2147483647})");
}

}  // namespace
