/*
 * Checks what the static log calls write when no logger is set up, by capturing the engine log
 * around them.
 */
#include "diagnostics/VKLog.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using engine::LogType;
using testing_support::LogCapture;

TEST(VKLogWithoutLogger, WritesToEngineLogAtMatchingLevels) {
    LogCapture capture;
    VKLog::Debug("d");
    VKLog::Info("i");
    VKLog::Warn("w");
    VKLog::Error("e");
    // {0} takes the integer and {1} the text, so numbers and strings can be mixed in one pattern.
    VKLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", 1004, "boom");

    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[1].type, LogType::Log);
    EXPECT_EQ(lines[2].type, LogType::Warning);
    EXPECT_EQ(lines[3].type, LogType::Error);
    EXPECT_EQ(lines[4].type, LogType::Error);
    EXPECT_EQ(lines[4].message, "RaiseUIEvent 1004 Happen Exception Index:boom");
}

TEST(VKLogWithoutLogger, MismatchedFormatIsLoggedAsItStands) {
    LogCapture capture;
    // {1} asks for a second argument but only 7 is given.
    VKLog::WarnFormat("missing {1}", 7);
    EXPECT_EQ(capture.messages(LogType::Warning), std::vector<std::string>{"missing {1}"});
}
