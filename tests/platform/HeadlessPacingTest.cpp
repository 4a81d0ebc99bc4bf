// Headless frames and web requests, as the game's headless runs step them:
// while a request is in flight, game time keeps to real time, so a script's
// wait meets a real server's answer; with nothing in flight, frames run as
// fast as they can.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequest.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform_test::LoopbackServer;

struct PlatformGuard {
    ~PlatformGuard() { engine::Platform::Shutdown(); }
};

TEST(HeadlessPacingTest, GameTimeKeepsToRealTimeWhileARequestIsInFlight) {
    engine::HeadlessRuntime runtime(1.0f / 60.0f);
    runtime.setKeepToRealTime(true);
    PlatformGuard guard;
    // A server that never answers: the request ends by its real-time limit.
    LoopbackServer silent("");
    constexpr double kLimit = 0.3;
    const Clock::time_point start = Clock::now();
    std::optional<double> realAtAnswer;
    float gameAtAnswer = 0;
    engine::WebRequestHandle handle = engine::Platform::web().Get(
        silent.url(), kLimit, [&](const engine::WebRequestResult& result) {
            EXPECT_FALSE(result.success);
            realAtAnswer = std::chrono::duration<double>(Clock::now() - start).count();
            gameAtAnswer = engine::Time::unscaledTime();
        });
    const float gameAtStart = engine::Time::unscaledTime();

    // One second of game time: the answer comes within it, and game time
    // never got ahead of real time on the way (one frame of slack).
    runtime.RunFor(1.0f);
    ASSERT_TRUE(realAtAnswer.has_value()) << "the run ended before the request did";
    EXPECT_GE(*realAtAnswer, kLimit);
    EXPECT_LE(gameAtAnswer - gameAtStart, *realAtAnswer + 1.0 / 60.0);

    // With nothing in flight the frames after the answer are not paced: the
    // rest of the second took far less than the rest of a real second.
    const double realTotal = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(realTotal, *realAtAnswer + 0.5);
    EXPECT_EQ(engine::Platform::webRequestsInFlight(), 0);
}

}  // namespace
