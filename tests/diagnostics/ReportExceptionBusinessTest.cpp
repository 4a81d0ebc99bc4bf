/*
 * Sends failures to the reporter by each of its ways in and checks what arrives at the crash part.
 * A failure enters as an engine log line, as an uncaught exception or as a record on the event
 * bus, and the fixture's reports and log show the outcome. Each test starts with a reporter that
 * has already been through one frame. Many expected stack traces contain names from this code,
 * including those of tests, helpers and lambdas, so renaming or moving one changes the expected
 * text.
 */
#include "diagnostics/ReportExceptionBusiness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "diagnostics/ReportExceptionArgs.h"
#include "engine/core/EngineLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/event/UIEventDefine.h"
#include "framework/sdk/AnySDKMono.h"
#include "tests/diagnostics/ReportTestSupport.h"

namespace report_test {

// Declared outside the unnamed namespace so that its reported name is plainly
// "report_test::BoardStateException".
struct BoardStateException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace {

using engine::LogType;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using REPORT = Velkor::Framework::Event::UIEventDefine::NormalEvent;

// Throws what it is given in its first Update, and counts its updates.
class Thrower : public engine::MonoBehaviour {
public:
    // Emptied by the first Update that finds it set, so one assignment causes one throw.
    std::function<void()> fail;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        // The exchange clears fail before the call, because nothing after a throwing call would
        // run. The count above is raised first for the same reason: three frames give three
        // updates, the failing one included.
        if (auto now = std::exchange(fail, nullptr))
            now();
    }
};

// A bystander: its count shows whether other components still get their updates after one has
// thrown.
class Counter : public engine::MonoBehaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Kept from being inlined because a test expects this function as the first frame of the stack
// trace.
[[gnu::noinline]] void SaveOnWorker() {
    throw std::runtime_error("save failed");
}

// Runs a function and hands back what it threw, or null if it returned normally. The exception_ptr
// keeps the exception alive after the catch block. The plain function pointer accepts lambdas
// without captures, and its type is part of the frame text one test expects.
[[gnu::noinline]] std::exception_ptr Caught(void (*run)()) {
    try {
        run();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class ReportExceptionBusinessTest : public ReportTest {
protected:
    // The base fixture is constructed first, so its runtime is there when the reporter is made.
    // The step takes the reporter through its first frame before a test sends it anything.
    ReportExceptionBusinessTest() : reporter(MakeReporter()) { runtime->Step(); }

    ReportExceptionBusiness& reporter;
};

TEST_F(ReportExceptionBusinessTest, EngineLogLinesAreReportedByTheirRules) {
    struct Expected {
        std::string name;
        std::string reason;
        std::string stackTrace;
    };
    struct Case {
        const char* label;
        LogType type;
        std::string message;
        std::string stackTrace;
        std::optional<Expected> report;
    };
    // Only Exception lines lead to a report here. One without a usable type gets the name
    // "OndrelLogException" and keeps its whole message as the reason. In the first case three
    // frames go in and one comes out, since the trace is also cleaned. A row with nullopt expects
    // no report.
    const Case cases[] = {
        {"type and message", LogType::Exception,
         "NullReferenceException: Object reference not set to an instance of an object",
         "GameScene.OnClick () (at /home/dev/Game/Assets/Scripts/GameScene.cs:42)\n"
         "System.Collections.Generic.List`1.ForEach (Action) (at /x/Assets/List.cs:9)\n"
         "Board..ctor ()\n",
         Expected{"NullReferenceException(1000)",
                  "Object reference not set to an instance of an object",
                  "GameScene.OnClick () (at /Assets/Scripts/GameScene.cs:42)\n"}},
        {"no colon", LogType::Exception, "SomeException happened", "A:b ()",
         Expected{"OndrelLogException(1000)", "SomeException happened", "A.b ()\n"}},
        {"no \"Exception\"", LogType::Exception, "std::out_of_range: vector", "A.b ()",
         Expected{"OndrelLogException(1000)", "std::out_of_range: vector", "A.b ()\n"}},
        {"the agent's own line", LogType::Exception, "[BuglyAgent] <Log> NullReferenceException: x",
         "A.b ()", std::nullopt},
        {"error below the threshold", LogType::Error,
         "Unhandled Exception: System.Exception: x at A.b ()", "", std::nullopt},
        {"assert below the threshold", LogType::Assert, "AssertException: x", "", std::nullopt},
        {"warning below the threshold", LogType::Warning, "NullReferenceException: x", "",
         std::nullopt},
        {"log below the threshold", LogType::Log, "NullReferenceException: x", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one fixture, so without clearing, the reports and log lines of earlier
        // rows would be counted again.
        reports.clear();
        log.clear();
        engine::EngineLog::Write(c.type, c.message, c.stackTrace);
        if (!c.report) {
            EXPECT_THAT(reports, IsEmpty());
            continue;
        }
        // An assertion that ends the test, because the checks below read reports[0].
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].type, 4);
        EXPECT_EQ(reports[0].name, c.report->name);
        EXPECT_EQ(reports[0].reason, c.report->reason);
        EXPECT_EQ(reports[0].stackTrace, c.report->stackTrace);
        EXPECT_FALSE(reports[0].quitProgram);
        // Each report is also written once to the log, as an Error line. That severity is below
        // the threshold, so the line does not lead to another report.
        EXPECT_EQ(log.messages(LogType::Error),
                  std::vector<std::string>{"Exception:" + c.report->name + " " + c.report->reason +
                                           " " + c.report->stackTrace});
    }
}

// The trace has to begin at the code that wrote the line, without the logging functions above it.
// The test framework builds the class name from suite and test name, so renaming this test means
// changing the expected text.
TEST_F(ReportExceptionBusinessTest, ALineWithoutStackTraceGetsTheCurrentOne) {
    engine::EngineLog::Write(LogType::Exception, "IOException: gone");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0].stackTrace,
                StartsWith("ReportExceptionBusinessTest_ALineWithoutStackTraceGetsTheCurrentOne_"
                           "Test.TestBody () (at /"))
        << "from the line's writer on";
}

// A component of the game fails in Update: one report with the exception's
// type and where it was thrown, and the game goes on.
TEST_F(ReportExceptionBusinessTest, AComponentThatThrowsInUpdateIsReportedOnce) {
    engine::GameObject& board = engine::GameObject::Create("Board");
    Thrower& thrower = board.AddComponent<Thrower>();
    thrower.fail = [] { throw BoardStateException("cell 9 out of range"); };
    Counter& other = engine::GameObject::Create("Clock").AddComponent<Counter>();

    runtime->StepFrames(3);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "report_test::BoardStateException(1000)");
    EXPECT_EQ(reports[0].reason, "cell 9 out of range");
    EXPECT_THAT(reports[0].stackTrace, HasSubstr("Thrower.Update () (at /"));
    // The dot after "cpp" is the colon before the line number, changed by the cleaning because the
    // source path has no "/assets/" part.
    EXPECT_THAT(reports[0].stackTrace, HasSubstr("ReportExceptionBusinessTest.cpp."));
    EXPECT_THAT(reports[0].stackTrace, EndsWith("Thrower.Update (object \"Board\")\n"));
    EXPECT_EQ(thrower.updates, 3);
    EXPECT_EQ(other.updates, 3);
}

// The text "std::exception" has no capitalized "Exception", so it does not count as a type, and
// the whole line ends up as the reason.
TEST_F(ReportExceptionBusinessTest, APlainStdExceptionIsReportedOnceToo) {
    engine::GameObject::Create("Board").AddComponent<Thrower>().fail = [] {
        throw std::exception();
    };
    runtime->Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "OndrelLogException(1000)");
    EXPECT_EQ(reports[0].reason, "std::exception: std::exception");
}

// The check is on the exact type: logic_error derives from std::exception and is still ignored, as
// is a null pointer.
TEST_F(ReportExceptionBusinessTest, OnlyThePlainBaseTypeIsReportedAsUncaught) {
    const std::exception_ptr plain = Caught([] { throw std::exception(); });
    const std::exception_ptr specific = Caught([] { throw std::logic_error("x"); });

    ReportExceptionBusiness::OnUncaughtException(specific, "m", "s");
    ReportExceptionBusiness::OnUncaughtException(nullptr, "m", "s");
    EXPECT_THAT(reports, IsEmpty());

    ReportExceptionBusiness::OnUncaughtException(plain, "m", "s");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "exception(1000)");
    EXPECT_EQ(reports[0].reason, "std::exception");
    // The trace comes from the place of the throw and replaces the "s" passed in: first the lambda
    // that threw, then Caught, which called it.
    EXPECT_THAT(reports[0].stackTrace, StartsWith("{lambda()#1}.operator() () (at /"));
    EXPECT_THAT(reports[0].stackTrace,
                HasSubstr("\n(anonymous namespace).Caught (void (*)()) (at /"));
}

// Caught on a worker and handed over: the report is made on the main thread,
// in the frame after.
TEST_F(ReportExceptionBusinessTest, AThrowOnAWorkerArrivesOnTheMainThreadInTheNextFrame) {
    std::thread worker([] {
        try {
            SaveOnWorker();
        } catch (...) {
            Velkor::Framework::SDK::AnySDKMono::ReportException(std::current_exception(),
                                                                "while saving");
        }
    });
    // Joining first makes sure that the handover is complete, so the empty list shows that the
    // report waits for a frame and not for the worker.
    worker.join();
    EXPECT_THAT(reports, IsEmpty());

    runtime->Step();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(reports[0].name, "runtime_error(1000)");
    // The note given with the exception follows its message on a new line after "***".
    EXPECT_EQ(reports[0].reason, "save failed\n***while saving");
    EXPECT_THAT(reports[0].stackTrace, StartsWith("(anonymous namespace).SaveOnWorker () (at /"));
    EXPECT_THAT(reports[0].stackTrace, HasSubstr("ReportExceptionBusinessTest.cpp."));
}

// Raised on the main thread, a record is reported within the call, so no step is needed. A record
// with no exception, a pointer to another type and a null pointer are all ignored, which leaves
// one report.
TEST_F(ReportExceptionBusinessTest, HandedOverRecordsWithoutAnExceptionAreDropped) {
    ReportExceptionArgs record;
    record.e = Caught([] { throw std::invalid_argument("bad level"); });
    Bus().RaiseUIEvent(REPORT::REPORT_EXCEPTION, &record);
    ReportExceptionArgs empty;
    Bus().RaiseUIEvent(REPORT::REPORT_EXCEPTION, &empty);
    int other = 0;
    Bus().RaiseUIEvent(REPORT::REPORT_EXCEPTION, &other);
    Bus().RaiseUIEvent(REPORT::REPORT_EXCEPTION, nullptr);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "invalid_argument(1000)");
    EXPECT_EQ(reports[0].reason, "bad level");
}

// What comes in while the reporter is disabled is dropped, not held back: after enabling it again
// only "b" is reported.
TEST_F(ReportExceptionBusinessTest, ReportsOnlyWhileEnabled) {
    reporter.setEnabled(false);
    engine::EngineLog::Write(LogType::Exception, "IOException: a", "A.b ()");
    ReportExceptionArgs record;
    record.e = Caught(&SaveOnWorker);
    Bus().RaiseUIEvent(REPORT::REPORT_EXCEPTION, &record);
    EXPECT_THAT(reports, IsEmpty());

    reporter.setEnabled(true);
    engine::EngineLog::Write(LogType::Exception, "IOException: b", "A.b ()");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, "b");
}

TEST_F(ReportExceptionBusinessTest, ASecondReporterRemovesItsOwnObject) {
    ReportExceptionBusiness& second = MakeReporter();
    // The object is taken before the step because the second reporter is gone after it and must
    // not be used then. The Ref can still be asked, and turns false once its object is destroyed.
    const engine::Ref<engine::GameObject> secondObject(second.gameObject());
    runtime->Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ReportExceptionBusiness::Instance(), &reporter);
    engine::EngineLog::Write(LogType::Exception, "IOException: once", "A.b ()");
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ReportExceptionBusinessTest, TheReporterSurvivesSceneLoads) {
    // Ends the test on a null scene, which the next line would otherwise dereference.
    ASSERT_NE(reporter.gameObject().scene(), nullptr);
    EXPECT_EQ(reporter.gameObject().scene()->name(), "DontDestroyOnLoad");
}

// The crash part failing must not take the frame down with it.
class FailingCrashLogSDK final : public Velkor::Framework::Interface::ICrashLogSDK {
public:
    void ReportException(std::int32_t, const std::string&, const std::string&, const std::string&,
                         bool) override {
        throw std::runtime_error("plug-in gone");
    }
};

TEST_F(ReportExceptionBusinessTest, AFailingCrashPartIsLoggedAndTheGameGoesOn) {
    // Takes the place of the crash part set before, so this test relies on the log and the update
    // count instead of reports.
    Velkor::Framework::SDK::AnySDK::Instance().GetSDK()->CrashLogSDK =
        std::make_unique<FailingCrashLogSDK>();
    Thrower& thrower = engine::GameObject::Create("Board").AddComponent<Thrower>();
    thrower.fail = [] { throw BoardStateException("x"); };
    // The throw happens in the first frame; the second shows that updates continue after both the
    // component and the crash part have failed.
    runtime->StepFrames(2);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_TRUE(log.contains("ReportExceptionBusiness: a log line failed"));
}

}  // namespace
}  // namespace report_test
