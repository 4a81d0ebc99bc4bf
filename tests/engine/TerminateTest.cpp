#include "engine/core/TerminateHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/core/EngineLog.h"

namespace {

struct LostSave : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[gnu::noinline]] void SaveOnWorker() {
    throw LostSave("disk full");
}

// In the child process the death test starts: an exception that leaves a
// thread's function ends the process through std::terminate.
void DieOnAWorker() {
    engine::EngineLog::SetConsoleLevel(engine::LogType::Log);
    engine::TerminateHandler::Install();
    engine::EngineLog::AddUncaughtHandler(
        [](const std::exception_ptr& e, std::string_view message, std::string_view) {
            std::fprintf(stderr, "handler saw %s (object %s)\n", std::string(message).c_str(),
                         e ? "given" : "missing");
        });
    std::thread([] { SaveOnWorker(); }).join();
}

// Re-runs the binary for the child, so the test's own threads do not matter.
class TerminateDeathTest : public ::testing::Test {
protected:
    TerminateDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(TerminateDeathTest, TheExceptionAndWhereItWasThrownAreReportedBeforeTheEnd) {
    EXPECT_DEATH(DieOnAWorker(),
                 "\\[exception\\] [^\n]*LostSave: disk full\n"
                 "[^\n]*SaveOnWorker \\(\\) \\(at [^\n]*TerminateTest.cpp:[0-9]+\\)\n"
                 "(.*\n)*  at std::terminate\n"
                 "handler saw [^\n]*LostSave: disk full \\(object given\\)");
}

TEST_F(TerminateDeathTest, ATerminateWithoutAnExceptionIsReportedWithTheCurrentStack) {
    EXPECT_DEATH(
        {
            engine::EngineLog::SetConsoleLevel(engine::LogType::Log);
            engine::TerminateHandler::Install();
            std::terminate();
        },
        "\\[exception\\] unknown exception\n(.*\n)*.*TestBody \\(\\) \\(at .*TerminateTest.cpp");
}

}  // namespace
