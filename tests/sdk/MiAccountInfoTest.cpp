/*
 * Checks how a Java account object becomes a MiAccountInfo record. A map-backed fake stands in for
 * the bridge: a test fills it, parse asks it for fields by name, and the test compares the record
 * that comes out.
 */
#include "framework/sdk/MiAccountInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Xiaomi::GameSDK::MiAccountInfo;

// A Java object as the bridge would show it: only the fields it has.
struct FakeJavaObject final : MiAccountInfo::JavaFields {
    std::map<std::string, std::int64_t, std::less<>> longs;
    std::map<std::string, std::string, std::less<>> strings;

    // Nullopt means the object has no such field, which differs from a stored zero. The maps use
    // std::less<> so that find takes the string_view without building a string.
    std::optional<std::int64_t> GetLong(std::string_view name) const override {
        const auto it = longs.find(name);
        return it != longs.end() ? std::optional(it->second) : std::nullopt;
    }
    std::optional<std::string> GetString(std::string_view name) const override {
        const auto it = strings.find(name);
        return it != strings.end() ? std::optional(it->second) : std::nullopt;
    }
};

TEST(MiAccountInfoTest, ReadsTheThreeJavaFields) {
    FakeJavaObject object;
    // Above 2^53, so the exact comparison below would catch an id that had passed through a
    // double.
    object.longs["uid"] = 3150000000123456789;
    object.strings["sessionId"] = "s-1";
    object.strings["nikename"] = "小米玩家";
    const auto info = MiAccountInfo::parse(&object);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->uid, 3150000000123456789);
    EXPECT_EQ(info->sessionId, "s-1");
    EXPECT_EQ(info->nikename, "小米玩家");
}

TEST(MiAccountInfoTest, MissingFieldsReadAsDefaultsAndNoObjectGivesNoRecord) {
    const FakeJavaObject empty;
    const auto info = MiAccountInfo::parse(&empty);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->uid, 0);
    EXPECT_EQ(info->sessionId, "");
    EXPECT_EQ(info->nikename, "");
    // A null object gives no record at all, while an object without fields still gives one.
    EXPECT_EQ(MiAccountInfo::parse(nullptr), nullptr);
}

}  // namespace
