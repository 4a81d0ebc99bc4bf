// What each screen asks of a window loop that sleeps until something is due:
// a still screen needs no frame of its own, the board wakes once a second for
// its clock, and a wake at the answer shows the clock's next second. Run as
// the window runs them (HeadlessRuntime::RunAsleepFor), those seconds cost
// one frame each.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/SelectLevel.h"
#include "shell/GameMgr.h"
#include "shell/TimerMgr.h"
#include "tests/screens/GameSceneTestSupport.h"

namespace board_test {
namespace {

class IdleDueTest : public BoardTest {
protected:
    double due() { return runtime.engine().SecondsUntilDue(); }
    // Steps a screen until it asks for no frame at once (its build and
    // fades done); the answer then.
    double settle() {
        for (int i = 0; i < 600 && due() == 0; ++i)
            runtime.Step();
        return due();
    }
};

TEST_F(IdleDueTest, TheLevelListIsStillOnceBuilt) {
    ASSERT_TRUE(runtime.LoadScene("SelectLevel"));
    GameMgr::instance().Init();
    EXPECT_TRUE(std::isinf(settle()));
}

TEST_F(IdleDueTest, TheBoardWakesForEachSecondOfItsClock) {
    open();
    const double first = settle();
    ASSERT_GT(first, 0);
    ASSERT_LE(first, 1.0 + 1e-6);
    // Sleeping exactly as long as asked, in one step, moves the clock on a
    // second each time, as a frame every 1/60 s would.
    const int before = screen().nowTime;
    runtime.Step(static_cast<float>(first));
    for (int second = 1; second <= 3; ++second) {
        EXPECT_EQ(screen().nowTime, before + second);
        runtime.Step();  // the frame after a wake
        const double next = due();
        EXPECT_NEAR(next, 1.0 - runtime.frameTime(), 1e-3);
        runtime.Step(static_cast<float>(next));
    }
}

TEST_F(IdleDueTest, ADigitEnteredLeavesTheBoardStillAgain) {
    open();
    settle();
    const auto cells = emptyCells();
    ASSERT_FALSE(cells.empty());
    enter(cells[0].first, cells[0].second, answer(cells[0].first, cells[0].second));
    const double after = settle();
    EXPECT_GT(after, 0);
    EXPECT_LE(after, 1.0 + 1e-6);
}

TEST_F(IdleDueTest, ASleepingLoopStepsTheBoardOnceForEachSecondOfItsClock) {
    open();
    settle();
    const auto seconds = [&](float length, int expected) {
        const int before = screen().nowTime;
        EXPECT_EQ(runtime.RunAsleepFor(length), expected);
        EXPECT_EQ(screen().nowTime, before + expected);
        EXPECT_EQ(screen()._ShowTimer->text(), CustomTimer::TimerMgr::intForTime(screen().nowTime));
    };
    seconds(5.5f, 5);
    // A digit entered with real clicks, the board still again: the same.
    const auto cells = emptyCells();
    ASSERT_FALSE(cells.empty());
    enter(cells[0].first, cells[0].second, answer(cells[0].first, cells[0].second));
    settle();
    seconds(3.5f, 3);
}

}  // namespace
}  // namespace board_test
