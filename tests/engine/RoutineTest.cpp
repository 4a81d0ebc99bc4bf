/*
 * Checks when coroutines resume relative to frames, clocks and component callbacks, and how they
 * end. Runner supplies small routines that note the frame count or a journal line as they run; a
 * test starts one with StartCoroutine, steps frames and compares those notes. The frame count
 * starts at 0 and a stepped frame adds 0.1 s of unscaled time, which the expected numbers are
 * built on. A Sentinel local pointing at localsFreed shows when a coroutine's frame has been
 * destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::Routine;
using ::testing::ElementsAre;

// Sets a flag when destroyed: shows a routine's locals were destructed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

class Runner : public engine::MonoBehaviour {
public:
    std::vector<int> resumedAt;  // frame counts at each resume
    bool localsFreed = false;
    bool flag = false;

    // Makes one entry before the first wait and one after each wait, so EveryFrame(3) started in
    // frame 0 records 0, 1, 2, 3. The sentinel writes into this Runner, which must therefore
    // outlive the coroutine frame.
    Routine EveryFrame(int times) {
        Sentinel sentinel{&localsFreed};
        resumedAt.push_back(engine::Time::frameCount());
        for (int i = 0; i < times; ++i) {
            co_await engine::NextFrame{};
            resumedAt.push_back(engine::Time::frameCount());
        }
    }
    Routine Seconds(float s) {
        co_await engine::WaitForSeconds{s};
        resumedAt.push_back(engine::Time::frameCount());
    }
    Routine Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        resumedAt.push_back(engine::Time::frameCount());
    }
    Routine UntilFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        resumedAt.push_back(engine::Time::frameCount());
        journal().push_back("routine:resumed");
    }
    // The second wait begins at the end of a frame, so it has to hold until the end of the next
    // one instead of resuming at once.
    Routine EndOfFrame() {
        co_await engine::WaitForEndOfFrame{};
        journal().push_back("routine:endOfFrame");
        co_await engine::WaitForEndOfFrame{};
        journal().push_back("routine:endOfFrame");
    }
    Routine Inner(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame{};
        journal().push_back("inner:done");
    }
    // Inner must run to its end before the line after co_await is reached, which fixes the order
    // of the journal.
    Routine Outer() {
        journal().push_back("outer:start");
        co_await Inner(2);
        journal().push_back("outer:after");
    }
    Routine Failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine CatchesNested() {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            journal().push_back(std::string("caught:") + e.what());
        }
    }
    // Takes a pointer because the handle exists only once StartCoroutine has returned. The first
    // wait gives the caller time to store it before *self is read, and the handle must stay alive
    // until then. Stopping a routine that is running lets it go on to its next co_await, where it
    // ends.
    Routine StopsItself(engine::RoutineHandle* self) {
        co_await engine::NextFrame{};
        StopCoroutine(*self);
        journal().push_back("after stop, before next wait");
        co_await engine::NextFrame{};
        journal().push_back("never");
    }
    // The co_return makes this a coroutine although it waits for nothing.
    Routine NoWait() {
        journal().push_back("ran at once");
        co_return;
    }
};

class RoutineTest : public EngineTest {
protected:
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    runner.StartCoroutine(runner.NoWait());
    EXPECT_THAT(journal(), ElementsAre("ran at once"));
    // Two waits lie ahead, but no frame is stepped, so just the entry made before the first wait
    // exists.
    runner.StartCoroutine(runner.EveryFrame(2));
    EXPECT_THAT(runner.resumedAt, ElementsAre(0));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner.StartCoroutine(runner.EveryFrame(3));
    // Two frames more than the routine needs, to show that it adds nothing after its end.
    runtime.StepFrames(5);
    EXPECT_THAT(runner.resumedAt, ElementsAre(0, 1, 2, 3));
    EXPECT_TRUE(runner.localsFreed);
}

struct TimedCase {
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    int expectedFrame;  // -1: not within 20 frames
};

// Takes the runner from RoutineTest and the case from WithParamInterface, so the plain RoutineTest
// cases stay unparameterised.
class TimedRoutineTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedRoutineTest, ResumesWhenItsClockHasRun) {
    const TimedCase& c = GetParam();
    engine::Time::setTimeScale(c.timeScale);
    runner.StartCoroutine(c.realtime ? runner.Realtime(c.seconds) : runner.Seconds(c.seconds));
    runtime.StepFrames(20);  // 0.1 s each
    if (c.expectedFrame < 0) {
        EXPECT_TRUE(runner.resumedAt.empty());
    } else {
        EXPECT_THAT(runner.resumedAt, ElementsAre(c.expectedFrame));
    }
}

// The expected frame is the first at which the waited time is reached. 0.5 s takes five steps of
// 0.1 s; at scale 2 a step counts 0.2 s, so frame 2 has 0.4 and frame 3 passes with 0.6. A zero
// wait still costs one frame. The last case guards against rounding: ten steps of 0.1 must count
// as 1.0 and not slip to frame 11.
INSTANTIATE_TEST_SUITE_P(Cases, TimedRoutineTest,
                         ::testing::Values(TimedCase{"scaled", false, 0.5f, 1.0f, 5},
                                           TimedCase{"scaledFast", false, 0.5f, 2.0f, 3},
                                           TimedCase{"scaledStopped", false, 0.5f, 0.0f, -1},
                                           TimedCase{"scaledZeroWaitsAFrame", false, 0.0f, 1.0f, 1},
                                           TimedCase{"realtime", true, 0.5f, 1.0f, 5},
                                           TimedCase{"realtimeWhileStopped", true, 0.5f, 0.0f, 5},
                                           TimedCase{"tenthsAddUp", false, 1.0f, 1.0f, 10}),
                         [](const ::testing::TestParamInfo<TimedCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledTimeOnly) {
    engine::Time::setTimeScale(0);
    runtime.StepFrames(3);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    // Three steps of 0.1 s: the unscaled clock and the frame count go on while the scaled clock
    // stands still.
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.3f, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    engine::Time::setTimeScale(-1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "a negative scale is refused";
}

TEST_F(RoutineTest, WaitUntilResumesAfterUpdateOfTheFrameItTurnsTrue) {
    auto& setter = runner.gameObject().AddComponent<Recorder>("setter");
    runner.StartCoroutine(runner.UntilFlag());
    // Two frames with the flag down, so the frame that raises it below is number 3.
    runtime.StepFrames(2);
    EXPECT_TRUE(runner.resumedAt.empty());
    setter.onUpdate = [&](Recorder&) { runner.flag = true; };
    journal().clear();
    frame();
    EXPECT_THAT(runner.resumedAt, ElementsAre(3));
    EXPECT_THAT(journal(), ElementsAre("setter:Update", "routine:resumed", "setter:LateUpdate"));
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdate) {
    runner.gameObject().AddComponent<Recorder>("rec");
    // This frame gets the recorder's Awake, OnEnable and Start out of the way, so that the journal
    // compared below holds just the repeating callbacks.
    frame();
    journal().clear();
    runner.StartCoroutine(runner.EndOfFrame());
    frame();
    frame();
    EXPECT_THAT(journal(), ElementsAre("rec:Update", "rec:LateUpdate", "routine:endOfFrame",
                                       "rec:Update", "rec:LateUpdate", "routine:endOfFrame"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedToItsEnd) {
    runner.StartCoroutine(runner.Outer());
    EXPECT_THAT(journal(), ElementsAre("outer:start"));
    runtime.StepFrames(3);
    EXPECT_THAT(journal(), ElementsAre("outer:start", "inner:done", "outer:after"));
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesTheAwaitingOne) {
    runner.StartCoroutine(runner.CatchesNested());
    runtime.StepFrames(2);
    EXPECT_THAT(journal(), ElementsAre("caught:routine broke"));
    // The exception comes out of the co_await and is caught there, so nothing is left over for the
    // engine to log.
    EXPECT_TRUE(log.messages(engine::LogType::Exception).empty());
}

TEST_F(RoutineTest, UncaughtRoutineExceptionIsLoggedAndTheRoutineEnds) {
    runner.StartCoroutine(runner.Failing());
    auto& rec = runner.gameObject().AddComponent<Recorder>("rec");
    runtime.StepFrames(3);
    const auto lines = log.messages(engine::LogType::Exception);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "std::runtime_error: routine broke");
    // A recorder on the same object misses no update, so the throw in frame 1 does not cut that
    // frame short for others.
    EXPECT_EQ(rec.updates, 3);
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
    struct Case {
        const char* name;
        std::function<void(Runner&)> end;
    };
    const Case cases[] = {
        {"destroy object", [](Runner& r) { engine::Destroy(r.gameObject()); }},
        {"destroy component", [](Runner& r) { engine::Destroy(r); }},
        {"deactivate", [](Runner& r) { r.gameObject().SetActive(false); }},
        {"StopAllCoroutines", [](Runner& r) { r.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        Runner& r = GameObject::Create(c.name).AddComponent<Runner>();
        // A hundred waits cannot run out within this test, so it is c.end that ends the routine.
        r.StartCoroutine(r.EveryFrame(100));
        frame();
        c.end(r);
        // Checked before another frame is stepped, because the locals must go during the call
        // itself. Reading r after a Destroy relies on the component lasting beyond that call.
        EXPECT_TRUE(r.localsFreed) << c.name << ": the frame is freed at once";
        EXPECT_EQ(engine().routines().runningCount(), 0u) << c.name;
        frame();
    }
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    runner.StartCoroutine(runner.EveryFrame(3));
    // In contrast to deactivating the object, this leaves the routine resuming in every frame as
    // if nothing had changed.
    runner.setEnabled(false);
    runtime.StepFrames(3);
    EXPECT_THAT(runner.resumedAt, ElementsAre(0, 1, 2, 3));
}

TEST_F(RoutineTest, StopCoroutineFromOutsideAndFromInside) {
    engine::RoutineHandle outside = runner.StartCoroutine(runner.EveryFrame(100));
    ASSERT_TRUE(outside);
    frame();
    runner.StopCoroutine(outside);
    EXPECT_TRUE(runner.localsFreed);

    engine::RoutineHandle self;
    self = runner.StartCoroutine(runner.StopsItself(&self));
    runtime.StepFrames(3);
    EXPECT_THAT(journal(), ElementsAre("after stop, before next wait"));
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    runner.gameObject().SetActive(false);
    // The routine's body does not run at all when the start is refused: even the entry made before
    // the first wait is missing.
    EXPECT_FALSE(runner.StartCoroutine(runner.EveryFrame(1)));
    EXPECT_TRUE(runner.resumedAt.empty());
    EXPECT_TRUE(log.contains("inactive"));
}

}  // namespace
}  // namespace engine_test
