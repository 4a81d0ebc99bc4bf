// The Xiaomi account record read from a Java object through the bridge.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaObject.h"
#include "framework/sdk/MiAccountInfo.h"

namespace {

using engine::java::JavaClass;
using engine::java::JavaObject;
using Xiaomi::GameSDK::MiAccountInfo;

// The uid travels as J, a 64-bit long, and a null pointer for either text becomes a Java null.
JavaObject Account(std::int64_t uid, const char* sessionId, const char* nikename) {
    return JavaClass::Find("shudu.test.AccountRecord")
        .New("(JLjava/lang/String;Ljava/lang/String;)V", uid, sessionId, nikename);
}

TEST(MiAccountInfoJavaTest, ReadsTheThreeFieldsOfTheJavaObject) {
    // 8,000,000,001 is above the 32-bit limit of 4,294,967,295, so a uid read as an int would not
    // compare equal.
    const auto info = MiAccountInfo::parse(Account(8'000'000'001, "sess-1", "数独玩家"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->uid, 8'000'000'001);
    EXPECT_EQ(info->sessionId, "sess-1");
    EXPECT_EQ(info->nikename, "数独玩家");
}

TEST(MiAccountInfoJavaTest, MissingFieldsAndNullTextsReadAsZeroAndEmpty) {
    // An object with none of the fields still yields a record, filled with defaults.
    const auto blank = MiAccountInfo::parse(JavaClass::Find("shudu.test.Blank").New("()V"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->uid, 0);
    EXPECT_EQ(blank->sessionId, "");
    EXPECT_EQ(blank->nikename, "");

    // Here the fields exist but hold null. The uid of 5 must survive beside them.
    const auto nulls = MiAccountInfo::parse(Account(5, nullptr, nullptr));
    ASSERT_NE(nulls, nullptr);
    EXPECT_EQ(nulls->uid, 5);
    EXPECT_EQ(nulls->sessionId, "");
    EXPECT_EQ(nulls->nikename, "");
}

TEST(MiAccountInfoJavaTest, NoObjectGivesNoRecord) {
    // A null result is kept for the case of no object at all, so callers must check the pointer
    // before reading a field.
    EXPECT_EQ(MiAccountInfo::parse(JavaObject()), nullptr);
}

}  // namespace
