#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/TimerMgr.h"

using CustomTimer::Timer;
using CustomTimer::TimerMgr;

namespace {

// TimerMgr lives for the process; stop whatever a test left running.
class TimerTest : public ::testing::Test {
protected:
    void TearDown() override {
        auto running = TimerMgr::instance().TimerLoopCallback();
        for (const auto& t : running)
            t->Stop();
        EXPECT_TRUE(TimerMgr::instance().TimerLoopCallback().empty());
    }

    // The callback holds a reference to the caller's counter, so the timer must be stopped before
    // that counter goes out of scope. The timer is returned idle.
    std::shared_ptr<Timer> counting(float interval, int repeat, int& fired) {
        return TimerMgr::instance().CreateTimer(interval, repeat, [&fired] { ++fired; });
    }
};

struct StepCase {
    const char* name;
    std::vector<float> steps;
    // Holds the running total of calls, with one entry for each entry of steps.
    std::vector<int> firedAfterEachStep;
    float accumulatedAtEnd;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerStepTest : public TimerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TimerStepTest, FiresAtMostOncePerStepAndCarriesTheSurplus) {
    const StepCase& c = GetParam();
    int fired = 0;
    auto timer = counting(1.0f, -1, fired);
    timer->Start();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        TimerMgr::instance().Loop(c.steps[i]);
        EXPECT_EQ(fired, c.firedAfterEachStep[i]) << "after step " << i;
    }
    EXPECT_NEAR(timer->duringTime(), c.accumulatedAtEnd, 1e-5);
    timer->Stop();
}

// A long step fires once and keeps the rest: 2.5 leaves 1.5, and the next 0.01 makes 1.51, fires
// again and leaves 0.51. A step slightly short of the interval may fire too: 0.99995 does, and the
// carry becomes -0.00005, while 0.999 does not.
INSTANTIATE_TEST_SUITE_P(
    Steps, TimerStepTest,
    ::testing::Values(StepCase{"ShortSteps", {0.6f, 0.6f}, {0, 1}, 0.2f},
                      StepCase{"ExactInterval", {1.0f}, {1}, 0.0f},
                      StepCase{"WithinTolerance", {0.99995f}, {1}, -0.00005f},
                      StepCase{"JustShort", {0.999f}, {0}, 0.999f},
                      StepCase{"LongStepFiresOnceThenAgain", {2.5f, 0.01f}, {1, 2}, 0.51f},
                      StepCase{"ZeroSteps", {0.0f, 0.0f}, {0, 0}, 0.0f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TimerTest, RepeatOnceFiresOnceThenIsIdleWithClearedCounters) {
    int fired = 0;
    auto timer = counting(1.0f, 1, fired);
    timer->Start();
    for (int i = 0; i < 5; ++i)
        TimerMgr::instance().Loop(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->repeatTimes(), 0);
    EXPECT_EQ(timer->duringTime(), 0.0f);
}

TEST_F(TimerTest, NegativeRepeatFiresUntilStopped) {
    int fired = 0;
    auto timer = counting(0.5f, -1, fired);
    timer->Start();
    for (int i = 0; i < 20; ++i)
        TimerMgr::instance().Loop(0.5f);
    EXPECT_EQ(fired, 20);
    timer->Stop();
    TimerMgr::instance().Loop(0.5f);
    EXPECT_EQ(fired, 20);
}

TEST_F(TimerTest, StartTwiceKeepsOneEntryAtTheEnd) {
    int a = 0, b = 0;
    auto first = counting(1.0f, -1, a);
    auto second = counting(1.0f, -1, b);
    first->Start();
    second->Start();
    // A second Start moves the timer behind the others instead of listing it twice, which would
    // step it twice in a pass.
    first->Start();
    const auto& list = TimerMgr::instance().TimerLoopCallback();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], second);
    EXPECT_EQ(list[1], first);
}

TEST_F(TimerTest, CallbackStoppingItsOwnTimerLeavesItIdle) {
    int fired = 0;
    std::shared_ptr<Timer> timer;
    // Two repeats are still due when the callback stops the timer, so a second call would show
    // that the stop was lost.
    timer = TimerMgr::instance().CreateTimer(1.0f, 3, [&] {
        ++fired;
        timer->Stop();
    });
    timer->Start();
    TimerMgr::instance().Loop(1.0f);
    TimerMgr::instance().Loop(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->repeatTimes(), 0);
    timer->Callback = nullptr;  // break the self-reference
}

TEST_F(TimerTest, PassKeepsTheListItStartedWith) {
    int pausedFired = 0, startedFired = 0;
    auto paused = counting(1.0f, -1, pausedFired);
    auto started = counting(1.0f, -1, startedFired);
    auto first = TimerMgr::instance().CreateTimer(1.0f, -1, [&] {
        paused->Pause();
        started->Start();
    });
    // The start order matters: first must stand before paused in the list, so that its callback
    // runs before paused is stepped in the same pass.
    first->Start();
    paused->Start();

    TimerMgr::instance().Loop(1.0f);
    EXPECT_EQ(pausedFired, 1) << "paused by an earlier callback of the pass, still stepped";
    EXPECT_EQ(startedFired, 0) << "started during the pass, first stepped in the next one";
    EXPECT_FALSE(paused->IsRunning());

    // Stopped before the next pass, or its callback would pause and start the other two again.
    first->Stop();
    TimerMgr::instance().Loop(1.0f);
    EXPECT_EQ(startedFired, 1);
    started->Stop();
}

TEST_F(TimerTest, PauseKeepsCountersButRestartBeginsAFreshInterval) {
    int fired = 0;
    auto timer = counting(1.0f, -1, fired);
    timer->Start();
    TimerMgr::instance().Loop(0.7f);
    timer->Pause();
    EXPECT_NEAR(timer->duringTime(), 0.7f, 1e-6);
    TimerMgr::instance().Loop(5.0f);
    EXPECT_EQ(fired, 0);
    timer->Start();
    // With the old 0.7 carried over, the sum would be 1.4 and the timer would fire. Start
    // therefore counts from zero, although Pause left the counter readable.
    TimerMgr::instance().Loop(0.7f);
    EXPECT_EQ(fired, 0);
    timer->Stop();
}

TEST_F(TimerTest, UnreferencedIdleTimerIsDropped) {
    std::weak_ptr<Timer> weak;
    {
        // The block ends the one strong reference held here, and the null callback shows that a
        // timer may fire without one.
        auto timer = TimerMgr::instance().CreateTimerAndStart(1.0f, 1, nullptr);
        weak = timer;
    }
    EXPECT_FALSE(weak.expired()) << "running timers are kept by the list";
    TimerMgr::instance().Loop(1.0f);
    EXPECT_TRUE(weak.expired());
}

TEST(IntForTime, FormatsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},        {5, "00:05"},   {59, "00:59"},   {65, "01:05"},
        {599, "09:59"}, {600, "10:00"}, {3725, "62:05"},
    };
    for (auto [seconds, text] : cases) {
        EXPECT_EQ(TimerMgr::intForTime(seconds), text) << seconds;
    }
}

}  // namespace
