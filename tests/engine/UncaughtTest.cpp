/*
 * Throws from the callbacks the engine runs and checks that the exception's type, message and
 * stack trace reach the uncaught handlers while frames go on. A test component fails once in a
 * chosen place, and the fixture's handler turns each report into a plain record. A second
 * component in the same scene shows that one failure does not stop the others. The last test makes
 * a handler itself throw and checks that the rest are still called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineLog.h"
#include "engine/core/ExceptionObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A type of its own, so the reported type name can only come from the throws in this file.
struct CellError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Kept out of line so that it has its own stack frame; the trace is expected to start with this
// function's name.
[[gnu::noinline]] void BreakCell(const char* what) {
    throw CellError(what);
}

// Fails in the callback a case picks, once.
class Breaker : public engine::MonoBehaviour {
public:
    // Runs inside Start, so a case can throw there directly or set up a failure for later in the
    // frame loop.
    std::function<void(Breaker&)> onStart;
    bool failUpdate = false;
    int updates = 0;

    // The wait comes first, so the throw happens when the engine resumes the routine and not
    // inside StartCoroutine.
    engine::Routine FailLater() {
        co_await engine::NextFrame{};
        BreakCell("routine");
    }
    engine::Routine WaitOnFailingCondition() {
        // Here the exception leaves the condition while the engine evaluates it, not the body of
        // the routine.
        co_await engine::WaitUntil{[]() -> bool {
            BreakCell("condition");
            return true;
        }};
    }

protected:
    void Start() override {
        if (onStart)
            onStart(*this);
    }
    void Update() override {
        // Counted before the throw, so the failing frame is included and three frames give 3.
        ++updates;
        // The flag is cleared before throwing. Without that, each following Update would throw
        // again and the test would see more than one report.
        if (std::exchange(failUpdate, false))
            BreakCell("update");
    }
};

struct Notified {
    std::string type;
    std::string message;
    std::string stackTrace;
};

// Listens for the whole life of a test. The handler captures this, so the destructor must remove
// it, or it would go on writing to a destroyed fixture.
class UncaughtTest : public EngineTest {
protected:
    UncaughtTest() {
        id_ = engine::EngineLog::AddUncaughtHandler(
            [this](const std::exception_ptr& e, std::string_view message, std::string_view stack) {
                // The string views are copied into strings because the records are read after the
                // handler has returned.
                notified.push_back({engine::ExceptionObject::TypeName(e), std::string(message),
                                    std::string(stack)});
            });
    }
    ~UncaughtTest() override { engine::EngineLog::RemoveUncaughtHandler(id_); }

    std::vector<Notified> notified;

private:
    int id_ = 0;
};

// Every kind of callback the engine runs: the exception object and where it
// was thrown reach the uncaught handlers, and the frame goes on.
TEST_F(UncaughtTest, EachCallbackKindReportsTheExceptionAndTheFrameGoesOn) {
    struct Case {
        const char* kind;
        const char* what;
        std::function<void(Breaker&)> arrange;
    };
    // Each kind is also the callback name looked for in the stack trace, and each what is the text
    // passed to BreakCell. The Start case throws from the arranging function itself, since that
    // already runs inside Start.
    const Case cases[] = {
        {"Update", "update", [](Breaker& b) { b.failUpdate = true; }},
        {"routine", "routine", [](Breaker& b) { b.StartCoroutine(b.FailLater()); }},
        {"WaitUntil", "condition",
         [](Breaker& b) { b.StartCoroutine(b.WaitOnFailingCondition()); }},
        {"Invoke", "invoke", [](Breaker& b) { b.Invoke([] { BreakCell("invoke"); }, 0); }},
        {"Start", "start", [](Breaker&) { BreakCell("start"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Objects of earlier cases stay in the scene, so the records are emptied to count this
        // case's report alone.
        notified.clear();
        Breaker& breaker = GameObject::Create(c.kind).AddComponent<Breaker>();
        breaker.onStart = c.arrange;
        auto& other = GameObject::Create(std::string(c.kind) + "-other").AddComponent<Recorder>();
        // Three frames leave room for Start, for the delayed failures and for at least one frame
        // after them.
        runtime.StepFrames(3);

        ASSERT_EQ(notified.size(), 1u);
        EXPECT_EQ(notified[0].type, "engine_test::(anonymous namespace)::CellError");
        EXPECT_EQ(notified[0].message,
                  std::string("engine_test::(anonymous namespace)::CellError: ") + c.what);
        EXPECT_THAT(notified[0].stackTrace,
                    StartsWith("(anonymous namespace).BreakCell (char const*) (at "));
        EXPECT_THAT(notified[0].stackTrace, HasSubstr("UncaughtTest.cpp:"));
        EXPECT_THAT(notified[0].stackTrace, HasSubstr(std::string(".") + c.kind + " (object \""));
        EXPECT_EQ(other.updates, 3) << "the other components keep updating";
        EXPECT_EQ(breaker.updates, 3) << "and so does the one that threw";
        EXPECT_EQ(log.messages(engine::LogType::Exception).size(), 1u);
        // Without this the next case would find the earlier exception line too and count more than
        // one.
        log.clear();
    }
}

TEST_F(UncaughtTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    const int failing = engine::EngineLog::AddUncaughtHandler(
        [](const std::exception_ptr&, std::string_view, std::string_view) {
            throw std::logic_error("handler broke");
        });
    int after = 0;
    const int counting = engine::EngineLog::AddUncaughtHandler(
        [&](const std::exception_ptr&, std::string_view, std::string_view) { ++after; });
    // No start function is set, so Start does nothing and the only failure is the first Update.
    GameObject::Create("b").AddComponent<Breaker>().failUpdate = true;
    runtime.StepFrames(2);
    engine::EngineLog::RemoveUncaughtHandler(failing);
    // The counting handler refers to a local variable, so it has to be gone before the test
    // returns.
    engine::EngineLog::RemoveUncaughtHandler(counting);
    EXPECT_EQ(after, 1);
    // The fixture's own handler was registered earlier and must be called as well.
    EXPECT_EQ(notified.size(), 1u);
    EXPECT_TRUE(
        log.contains("An uncaught-exception handler failed: std::logic_error: handler broke"));
}

}  // namespace
}  // namespace engine_test
