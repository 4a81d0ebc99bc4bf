#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/EngineLog.h"
#include "tests/diagnostics/ReportTestSupport.h"

namespace report_test {

struct SaveException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace {

[[gnu::noinline]] void SaveOnWorker() {
    throw SaveException("disk full");
}

// The child process the death test starts builds the fixture again: a
// reporter and a crash part that echoes to stderr.
class ReportExceptionDeathTest : public ReportTest {
protected:
    ReportExceptionDeathTest() : ReportTest(/*echo=*/true) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        MakeReporter();
        runtime->Step();
    }
};

// An exception that leaves a worker's function ends the process; it is
// reported, on that thread, before the end.
TEST_F(ReportExceptionDeathTest, AnExceptionThatEndsTheProcessIsReportedFirst) {
    EXPECT_DEATH(
        {
            engine::EngineLog::SetConsoleLevel(engine::LogType::Log);
            std::thread([] { SaveOnWorker(); }).join();
        },
        "Exception:report_test::SaveException\\(1000\\) disk full \\(anonymous "
        "namespace\\).SaveOnWorker \\(\\) \\(at [^\n]*ReportExceptionDeathTest.cpp.[0-9]+\\)\n"
        "(.*\n)*crash part got report_test::SaveException\\(1000\\)");
}

}  // namespace
}  // namespace report_test
