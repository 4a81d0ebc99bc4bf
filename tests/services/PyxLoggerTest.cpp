/*
 * Takes the logger through whole starts in a private data folder and reads back what each one
 * leaves: environment properties, saved counters, log files and engine log lines. Init uses the
 * counters found in the preferences for this start and stores the values for the next, which gives
 * successive starts separate files. Tests close the files with resetConfiguration before reading
 * them. The failure cases point the content path at a folder with no configuration or a broken
 * one.
 */
#include "diagnostics/PyxLogger.h"

#include <gtest/gtest.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/VKLog.h"
#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogType;
using testing_support::LogCapture;

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the UTF-8 bytes and line ends as they were written. A file that cannot be
    // opened reads as empty text, so a search for an expected line fails on it.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Property(const char* name) {
    const char* value = ::getenv(name);
    // Building a string from a null pointer is undefined, and the marker keeps an unset variable
    // apart from an empty one in a failure message.
    return value != nullptr ? value : "(unset)";
}

class PyxLoggerTest : public services_test::ServicesTest {
protected:
    // Runs before the base class's destructor, and so ahead of the platform shutdown and the
    // removal of the data folder.
    ~PyxLoggerTest() override {
        // Closes the log files before the data folder goes.
        log4cxx::LogManager::resetConfiguration();
    }

    // Asked for anew on each use, since a test may shut the platform down and a reference kept
    // from before would belong to the closed store.
    engine::PrefsStore& prefs() { return engine::Platform::prefs(); }
    std::filesystem::path LogFile(const std::string& name) {
        return data.path() / "Logs" / (name + ".log");
    }

    LogCapture log;
};

TEST_F(PyxLoggerTest, EachStartNamesItsOwnLogFileAndCountsTheStarts) {
    PyxLogger first;
    first.Init();
    ASSERT_TRUE(first.configured());
    // With an empty store the names start at 100 and the count at 0. The store already holds the
    // values for the next start, 101 and 1.
    EXPECT_EQ(Property("LogName"), "Log-100");
    EXPECT_EQ(Property("LogTimes"), "0");
    EXPECT_EQ(prefs().GetInt("LogName", 0), 101);
    EXPECT_EQ(prefs().GetInt("LogTimes", 0), 1);
    first.Info("第一次启动");

    engine::Platform::Shutdown();  // quit: the store is saved and closed
    PyxLogger second;
    second.Init();
    EXPECT_EQ(Property("LogName"), "Log-101");
    EXPECT_EQ(Property("LogTimes"), "1");
    // The static member keeps the number of the current start, while the store is one ahead at
    // 102.
    EXPECT_EQ(PyxLogger::logName, 101);
    EXPECT_EQ(prefs().GetInt("LogName", 0), 102);
    second.Warn("第二次");
    log4cxx::LogManager::resetConfiguration();

    const std::string firstLog = ReadFile(LogFile("Log-100"));
    const std::string secondLog = ReadFile(LogFile("Log-101"));
    // The number after # matches the LogTimes of the start that wrote the line: 0 in the first
    // file, 1 in the second.
    EXPECT_NE(firstLog.find("#0 "), std::string::npos) << firstLog;
    EXPECT_NE(firstLog.find("INFO  第一次启动"), std::string::npos) << firstLog;
    EXPECT_NE(secondLog.find("#1 "), std::string::npos) << secondLog;
    EXPECT_NE(secondLog.find("WARN  第二次"), std::string::npos) << secondLog;
    EXPECT_EQ(firstLog.find("第二次"), std::string::npos);
}

TEST_F(PyxLoggerTest, CountersAtTheLargestNumberStartAgain) {
    prefs().SetInt("LogTimes", kLargest);
    prefs().SetInt("LogName", kLargest);
    PyxLogger logger;
    logger.Init();
    // The start that finds the largest number still uses it; the step to the next value is what
    // has to wrap. LogTimes falls back to 0 in memory and is stored as 1, while LogName is stored
    // as 100, its first number.
    EXPECT_EQ(Property("LogTimes"), "2147483647");
    EXPECT_EQ(prefs().GetInt("LogTimes", 0), 1);
    EXPECT_EQ(PyxLogger::logTimes, 0);
    EXPECT_EQ(Property("LogName"), "Log-2147483647");
    EXPECT_EQ(prefs().GetInt("LogName", 0), 100) << "no overflow past the largest number";
}

TEST_F(PyxLoggerTest, EngineLogAppenderMapsLevelsAndKeepsChineseText) {
    PyxLogger logger(/*inEditor=*/true);
    logger.Init();
    ASSERT_TRUE(logger.configured());
    // Drops whatever Init logged, so the lines can be counted from here.
    log.clear();

    logger.Debug("调试");
    logger.Info("信息");
    logger.WarnFormat("警告 3");
    logger.Error("未找到資源   prefabs/TipsBg", std::runtime_error("boom"));
    // Goes straight to the library's logger at a level the appender does not pass on: five calls,
    // four lines.
    log4cxx::Logger::getLogger(PyxLogger::kEditorLogger)->fatal("dropped");

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    EXPECT_EQ(lines[0].message, "调试");
    EXPECT_EQ(lines[1].type, LogType::Log);
    EXPECT_EQ(lines[2].type, LogType::Warning);
    EXPECT_EQ(lines[2].message, "警告 3");
    EXPECT_EQ(lines[3].type, LogType::Error);
    // The exception's text follows the message on a line of its own.
    EXPECT_EQ(lines[3].message, "未找到資源   prefabs/TipsBg\nboom");
}

TEST_F(PyxLoggerTest, ReleaseDropsDebugLines) {
    PyxLogger logger;
    logger.Init();
    log.clear();
    logger.Debug("debug");
    logger.DebugFormat("debug 2");
    logger.Info("info");
    log4cxx::LogManager::resetConfiguration();

    // Neither form of debug call reaches the engine log, and the check below says the same of the
    // file.
    EXPECT_EQ(log.messages(LogType::Log), std::vector<std::string>{"info"});
    const std::string file = ReadFile(LogFile("Log-100"));
    EXPECT_EQ(file.find("debug"), std::string::npos) << file;
}

TEST_F(PyxLoggerTest, WithoutItsConfigurationTheLoggerReportsOnceAndStaysSilent) {
    platform_test::TempFolder emptyContent;
    engine::Application::SetStreamingAssetsPath(emptyContent.str());
    PyxLogger logger;
    logger.Init();
    // The path is a process-wide setting and the temporary folder goes with the test, so it is put
    // back as soon as Init has run.
    engine::Application::SetStreamingAssetsPath("");

    EXPECT_FALSE(logger.configured());
    EXPECT_EQ(log.messages(LogType::Error),
              std::vector<std::string>{"Vorell Init Failed,ConfigPath:XML/Vorell"});
    // A failed start must not use up a file number.
    EXPECT_FALSE(prefs().HasKey("LogName")) << "the counters are left alone";
    log.clear();
    logger.Error("lost");
    logger.InfoFormat("lost too");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PyxLoggerTest, AConfigurationTheLibraryCannotReadLeavesTheLoggerSilent) {
    platform_test::TempFolder content;
    std::filesystem::create_directories(content.path() / "XML");
    // The file exists but breaks off inside its first tag, so Init gets past finding it and fails
    // on reading it.
    content.write("XML/Vorell.xml", "<log4j:configuration");
    engine::Application::SetStreamingAssetsPath(content.str());
    PyxLogger logger;
    logger.Init();
    engine::Application::SetStreamingAssetsPath("");

    EXPECT_FALSE(logger.configured());
    EXPECT_TRUE(log.contains("Vorell Init Failed,ConfigPath:XML/Vorell"));
}

TEST(VKLogBeforeInit, ErrorFormatWritesAnErrorLineToTheEngineLog) {
    // The fallback to the engine log applies while VKLog has no logger, so the test stops if one
    // has already been set.
    ASSERT_FALSE(VKLog::log().HasLogger());
    LogCapture log;
    VKLog::ErrorFormat("Error loading {0}: {1}", "XML/DefineConfig.xml", 37);
    EXPECT_EQ(log.messages(LogType::Error),
              std::vector<std::string>{"Error loading XML/DefineConfig.xml: 37"});
}

// What went wrong before the log file opened (the preferences store opens
// first) is written into the file too. In a process of its own, so that no
// earlier test has taken the early lines.
TEST_F(PyxLoggerTest, LinesFromBeforeTheLogFileOpenedAreWrittenIntoIt) {
    // In this style the child process starts the test program again and runs this test alone,
    // instead of continuing from a fork of the current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child answers through its exit code: 0 if the early error is in the file and the info
    // line is not, otherwise 1. It closes the log itself because std::exit skips the fixture's
    // destructor.
    EXPECT_EXIT(
        {
            engine::Debug::LogError("Preferences file broke before the log");
            engine::Debug::Log("an info line stays on the console");
            PyxLogger logger;
            logger.Init();
            log4cxx::LogManager::resetConfiguration();
            const std::string text = ReadFile(LogFile("Log-100"));
            const bool replayed =
                text.find("(before the log file opened) Preferences file broke before the log") !=
                std::string::npos;
            std::exit(replayed && text.find("an info line") == std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PyxLoggerTest, OnlyTheNewestLogFilesAreKept) {
    const std::filesystem::path folder = data.path() / "Logs";
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int n = 0; n < 30; ++n) {
        const std::filesystem::path file = folder / ("Log-" + std::to_string(200 + n) + ".log");
        std::ofstream(file) << n;
        // File 200 is 60 minutes old and file 229 is 31, so age and number give the same order.
        std::filesystem::last_write_time(file, now - std::chrono::minutes(60 - n));
    }
    std::ofstream(folder / "notes.txt") << "not a log";
    // This start then writes Log-230, a name none of the prepared files has.
    prefs().SetInt("LogName", 230);
    PyxLogger logger;
    logger.Init();
    logger.Info("this start");
    log4cxx::LogManager::resetConfiguration();

    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Sorted by bytes, the capital L puts the logs ahead
    // of notes.txt.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected;
    // Thirty old files and this start's make 31. Keeping 20 removes 200 to 210 and leaves 211 to
    // 230, so the current file counts towards the limit and other files do not.
    for (int n = 11; n <= 30; ++n)
        expected.push_back("Log-" + std::to_string(200 + n) + ".log");
    expected.push_back("notes.txt");
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(PyxLogger::kKeptLogFiles, 20u);
}

}  // namespace
