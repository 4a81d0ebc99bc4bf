// When the engine next has something to do by itself: the answer a window
// loop sleeps on. Too late an answer would hold back a timer, a routine or a
// delayed call; "every frame" for what needs no frame wastes the sleep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoopPacer.h"
#include "engine/core/LoopWake.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::Routine;

// The engine's answer when nothing is due. Infinity equals itself, so EXPECT_EQ can compare it
// exactly.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A behaviour with none of the per-frame callbacks: needs no frame.
class Quiet : public MonoBehaviour {
public:
    Routine Seconds(float s) { co_await engine::WaitForSeconds{s}; }
    Routine Realtime(float s) { co_await engine::WaitForSecondsRealtime{s}; }
    Routine Frame() { co_await engine::NextFrame{}; }
    Routine EndOfFrame() { co_await engine::WaitForEndOfFrame{}; }
    Routine Until() {
        co_await engine::WaitUntil{[] { return false; }};
    }
};

// Overrides Update and says when it is due.
class Declares : public MonoBehaviour {
public:
    // Set by the test. It starts at infinity, so despite the Update override this behaviour asks
    // for no frame until a test puts a number here.
    double due = kNever;
    double SecondsUntilDue() const override { return due; }

protected:
    void Update() override {}
};

// Has a per-frame callback but gives no SecondsUntilDue of its own, so the engine has to count it
// as due each frame.
class LateOnly : public MonoBehaviour {
protected:
    void LateUpdate() override {}
};

// The base fixture is built first, so its runtime already exists when the member initializer below
// creates the quiet object.
class DueTimeTest : public EngineTest {
protected:
    Quiet& quiet = GameObject::Create("quiet").AddComponent<Quiet>();
    double due() { return runtime.engine().SecondsUntilDue(); }
};

TEST_F(DueTimeTest, AQuietSceneIsNeverDueByItself) {
    EXPECT_EQ(due(), 0) << "a Start still waits";
    // Runs the waiting Start; after that the quiet object leaves nothing to do.
    frame();
    EXPECT_EQ(due(), kNever);
}

TEST_F(DueTimeTest, BehavioursThatUpdateWithoutAnAnswerAreDueEveryFrame) {
    GameObject::Create("r").AddComponent<Recorder>();
    GameObject::Create("l").AddComponent<LateOnly>();
    // The waiting Starts are over by now, so the zero comes from the behaviours themselves.
    runtime.StepFrames(3);
    EXPECT_EQ(due(), 0);
}

TEST_F(DueTimeTest, AnswersOfBehavioursCountWhileTheyAreEnabled) {
    Declares& d = GameObject::Create("d").AddComponent<Declares>();
    d.due = 2.5;
    // A Start that still waits would make the answer 0, whatever d declares.
    frame();
    EXPECT_DOUBLE_EQ(due(), 2.5);
    d.setEnabled(false);
    EXPECT_EQ(due(), kNever);
}

struct WaitCase {
    const char* name;
    // Game time runs at this rate, but the answer is in real seconds. At 0.5, the 0.5 s of frames
    // use up 0.25 s of the 2 s wait, and the other 1.75 s take 3.5 real seconds. At 2, 1 s is used
    // up and the last 1 s takes 0.5.
    float timeScale;
    double expected;  // after 0.5 s of frames, for a 2 s wait of the kind
};

class RoutineDueTest : public DueTimeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineDueTest, WaitsAnswerInRealTime) {
    const WaitCase& c = GetParam();
    frame();
    // Set before the wait begins, so the whole wait runs at one scale.
    engine::Time::setTimeScale(c.timeScale);
    const std::string kind = c.name;
    // A prefix match, because the case name carries the time scale after the kind, as in "seconds
    // at half speed".
    if (kind.starts_with("seconds"))
        quiet.StartCoroutine(quiet.Seconds(2));
    else if (kind == "realtime")
        quiet.StartCoroutine(quiet.Realtime(2));
    else if (kind.starts_with("invoke"))
        quiet.Invoke([] {}, 2);
    else if (kind == "next frame")
        quiet.StartCoroutine(quiet.Frame());
    else if (kind == "end of frame")
        quiet.StartCoroutine(quiet.EndOfFrame());
    else
        quiet.StartCoroutine(quiet.Until());
    // Half a second in all, and enough frames for the "next frame" and "end of frame" routines to
    // finish, which is why those cases expect infinity. The "until" condition stays false and has
    // to be polled, so that case expects 0.
    runtime.StepFrames(5, 0.1f);
    // Infinity minus infinity is NaN, which fits no tolerance, so this case needs the exact
    // comparison.
    if (std::isinf(c.expected))
        EXPECT_EQ(due(), c.expected);
    else
        EXPECT_NEAR(due(), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Waits, RoutineDueTest,
                         ::testing::Values(WaitCase{"seconds", 1, 1.5},
                                           WaitCase{"seconds at half speed", 0.5f, 3.5},
                                           WaitCase{"seconds while time stands", 0, kNever},
                                           WaitCase{"realtime", 0, 1.5}, WaitCase{"invoke", 1, 1.5},
                                           WaitCase{"invoke at double speed", 2, 0.5},
                                           WaitCase{"invoke while time stands", 0, kNever},
                                           WaitCase{"next frame", 1, kNever},
                                           WaitCase{"end of frame", 1, kNever},
                                           WaitCase{"until", 1, 0}),
                         [](const auto& param) {
                             // A gtest parameter name may hold only letters, digits and
                             // underscores, so "next frame" becomes "next_frame".
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(DueTimeTest, AFrameWaitIsDueAtOnceWhileItWaits) {
    frame();
    quiet.StartCoroutine(quiet.Frame());
    EXPECT_EQ(due(), 0);
    quiet.StartCoroutine(quiet.EndOfFrame());
    frame();  // both resumed and ended
    EXPECT_EQ(due(), kNever);
}

TEST_F(DueTimeTest, AWaitIsDueAtOnceOnceItsTimeHasPassed) {
    frame();
    quiet.Invoke([] {}, 0.25f);
    runtime.Step(0.2f);
    // 0.25 s asked for, 0.2 s gone.
    EXPECT_NEAR(due(), 0.05, 1e-4);
    // The earliest wait decides: 0.01 s now comes before the 0.05 s left of the first.
    quiet.Invoke([] {}, 0.01f);
    EXPECT_NEAR(due(), 0.01, 1e-4);
}

TEST_F(DueTimeTest, AQueuedMessageIsDueAtOnceAndWakesTheLoop) {
    frame();
    std::atomic<int> wakes{0};
    engine::LoopWake::SetWaker([&] { ++wakes; });
    engine::Engine::SendMessage("quiet", "Hello", "");
    // The waker refers to the local counter, so it is taken out before the counter goes out of
    // scope.
    engine::LoopWake::SetWaker({});
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_EQ(due(), 0);
    testing_support::LogCapture quietLog;  // nobody handles "Hello"
    // Delivers the message, which empties the queue and makes the scene quiet again.
    frame();
    EXPECT_EQ(due(), kNever);
}

TEST_F(DueTimeTest, ASignalWakesTheLoopThroughItsWatcher) {
    std::atomic<int> wakes{0};
    engine::LoopWake::SetWaker([&] { ++wakes; });
    engine::LoopWake::FromSignal();
    // The wake does not come within the FromSignal call, so poll for it, for about a second at
    // least before giving up.
    for (int i = 0; i < 500 && wakes.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    engine::LoopWake::SetWaker({});
    EXPECT_EQ(wakes.load(), 1);
    engine::LoopWake::FromSignal();  // no waker: nothing happens
}

// The loop's side of the answer: a frame that took an event gets one more
// whatever is due, one woken by its time does not, and a sleep counts whole.
TEST_F(DueTimeTest, APacedLoopFollowsOnlyAFrameThatTookAnEventWithAnother) {
    // Brings the engine's own answer to infinity, so the 0 below can come only from the pacer.
    frame();
    engine::LoopPacer pacer;
    pacer.Woke(true, 2.0f, true);
    EXPECT_EQ(pacer.SecondsToSleep(runtime.engine()), 0);
    // The loop slept for these 2 s, so the frame steps by all of them.
    EXPECT_FLOAT_EQ(pacer.StepTime(2.0f), 2.0f);
    pacer.Woke(true, 2.0f, false);
    EXPECT_EQ(pacer.SecondsToSleep(runtime.engine()), kNever);
    pacer.Woke(false, 0, true);
    EXPECT_EQ(pacer.SecondsToSleep(runtime.engine()), kNever) << "frames that follow on";
    // No sleep came before this frame, so the same 2 s count as a stall and are cut to the limit.
    EXPECT_FLOAT_EQ(pacer.StepTime(2.0f), engine::LoopPacer::kMaxFrameTime);
}

}  // namespace
}  // namespace engine_test
