/*
 * Starts the game twice over one data folder, then reads the log files back to pin that each start
 * opens the next numbered file and that a later start's lines stay out of the earlier file.
 */
#include <gtest/gtest.h>
#include <log4cxx/logmanager.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "diagnostics/VKLog.h"
#include "tests/sdk/ReceiverTestSupport.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    // A file that can't be opened reads as an empty string, so a missing log shows up as failed
    // searches for its expected lines.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using LogStartTest = sdk_test::ReceiverTest;

TEST_F(LogStartTest, EachStartWritesItsOwnNumberedLogFile) {
    MakeReceiver();
    VKLog::Warn("第一次启动");
    Restart();
    MakeReceiver();
    VKLog::Info("第二次启动");
    // Closes the second start's log before it is read; Restart did the same for the first.
    log4cxx::LogManager::resetConfiguration();

    const std::string first = ReadFile(LogFile("Log-100"));
    const std::string second = ReadFile(LogFile("Log-101"));
    EXPECT_NE(first.find("INFO  GameApp Init"), std::string::npos) << first;
    EXPECT_NE(first.find("WARN  第一次启动"), std::string::npos) << first;
    EXPECT_EQ(first.find("第二次启动"), std::string::npos) << first;
    EXPECT_NE(second.find("INFO  GameApp Init"), std::string::npos) << second;
    EXPECT_NE(second.find("第二次启动"), std::string::npos) << second;
    EXPECT_FALSE(std::filesystem::exists(LogFile("Log-102")));
}

}  // namespace
