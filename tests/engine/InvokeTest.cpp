/*
 * Checks delayed calls made through Invoke: where in the frame they run, that they follow scaled
 * time, and what does or does not drop them. A recorder component owns the calls, and a call that
 * fires counts itself, notes its frame and writes to the journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;

class InvokeTest : public EngineTest {
protected:
    Recorder& rec = GameObject::Create("a").AddComponent<Recorder>("rec");
    int fired = 0;
    int firedAtFrame = -1;

    void invokeIn(float seconds) {
        rec.Invoke(
            [this] {
                ++fired;
                firedAtFrame = engine::Time::frameCount();
                journal().push_back("invoked");
            },
            seconds);
    }
};

TEST_F(InvokeTest, FiresOnceBetweenUpdateAndLateUpdateWhenDue) {
    frame();
    invokeIn(0.3f);
    EXPECT_TRUE(rec.IsInvoking());
    journal().clear();
    runtime.StepFrames(5);
    EXPECT_EQ(fired, 1);
    // Frame 1 has passed before the call is made, and 0.3 seconds take three frames of 0.1, so it
    // fires in frame 4. Frames 2 and 3 fill journal entries 0 to 3, which puts frame 4 at entries
    // 4 to 6.
    EXPECT_EQ(firedAtFrame, 4);
    EXPECT_FALSE(rec.IsInvoking());
    EXPECT_EQ(journal()[4], "rec:Update");
    EXPECT_EQ(journal()[5], "invoked");
    EXPECT_EQ(journal()[6], "rec:LateUpdate");
}

TEST_F(InvokeTest, WaitsInScaledTime) {
    engine::Time::setTimeScale(0);
    invokeIn(0.1f);
    runtime.StepFrames(10);
    EXPECT_EQ(fired, 0);
    engine::Time::setTimeScale(1);
    // The ten frozen frames added nothing to the wait, so this one frame supplies the whole 0.1
    // seconds.
    frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(InvokeTest, CancelledAndDestroyedOwnersDropTheirCalls) {
    invokeIn(0.1f);
    rec.CancelInvoke();
    EXPECT_FALSE(rec.IsInvoking());
    frame();
    EXPECT_EQ(fired, 0);

    invokeIn(0.1f);
    engine::Destroy(rec.gameObject());
    runtime.StepFrames(2);
    EXPECT_EQ(fired, 0);
}

TEST_F(InvokeTest, SurvivesDeactivation) {
    invokeIn(0.1f);
    // Unlike destroying the owner, deactivating it keeps the call pending.
    rec.gameObject().SetActive(false);
    frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(InvokeTest, ExceptionInADelayedCallIsLogged) {
    // Made first, so the second call shows that a throwing call does not stop the ones due after
    // it.
    rec.Invoke([] { throw std::logic_error("late failure"); }, 0);
    invokeIn(0);
    frame();
    EXPECT_THAT(log.messages(engine::LogType::Exception),
                ElementsAre("std::logic_error: late failure"));
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine_test
