/*
 * Runs the shell's managers on a headless engine that moves on a tenth of a second per step, and
 * checks what holds across frames, scene loads and quit. GameMgr's Init creates the root object,
 * and timers stand still until it is there. After asking GameMgr for a scene or releasing an
 * object, the tests step the engine before they look at the result. The last test goes through the
 * engine's whole life twice to see which listeners are reported as left on the event bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "framework/event/UIEventManager.h"
#include "shell/GameMgr.h"
#include "shell/ResMgr.h"
#include "shell/TimerMgr.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using engine::HeadlessRuntime;
using testing_support::LogCapture;
using Velkor::Framework::Event::UIEventListener;
using Velkor::Framework::Event::UIEventManager;
using Velkor::Framework::Event::UIEventParam;

namespace {

// Starts a routine and a timer with the same interval and counts their ticks.
class TickerProbe : public engine::MonoBehaviour {
public:
    // The scene test expects two ticks in a second, so the scene has to supply a shorter interval
    // than this default.
    float interval = 1.0f;
    int routineTicks = 0;
    int timerTicks = 0;

    void Deserialize(engine::FieldReader& fields) override { fields.Read("interval", interval); }

protected:
    void Start() override {
        StartCoroutine(tick());
        timer_ = CustomTimer::TimerMgr::instance().CreateTimerAndStart(interval, -1,
                                                                       [this] { ++timerTicks; });
    }
    // The callback writes to this object, so the timer must stop before the object is gone.
    void OnDestroy() override { timer_->Stop(); }

private:
    // The endless loop is harmless because each pass suspends at the wait. Counting comes after
    // it, so nothing is counted at the start.
    engine::Routine tick() {
        for (;;) {
            co_await engine::WaitForSeconds{interval};
            ++routineTicks;
        }
    }
    std::shared_ptr<CustomTimer::Timer> timer_;
};

class AppShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Scenes name their components by text, so the name has to be registered before a scene
        // that uses it is loaded.
        engine::ComponentRegistry::Register<TickerProbe>("TickerProbe");
    }

    HeadlessRuntime runtime{0.1f};
};

TEST_F(AppShellTest, RoutineAndTimerFollowScaledTimeAndStopAtTimeScaleZero) {
    // Needed before the frames below, since timers do not advance without the root.
    GameMgr::instance().Init();
    ASSERT_TRUE(runtime.LoadScene("shell/Ticker"));
    auto* probe = GameObject::Find("Ticker")->GetComponent<TickerProbe>();
    ASSERT_NE(probe, nullptr);

    runtime.StepFrames(10);  // 1 s of scaled time
    EXPECT_EQ(probe->timerTicks, 2);
    EXPECT_EQ(probe->routineTicks, 2);

    // Thirty frames would be 3 s at normal speed; at scale zero neither count may move.
    engine::Time::setTimeScale(0.0f);
    runtime.StepFrames(30);
    EXPECT_EQ(probe->timerTicks, 2);
    EXPECT_EQ(probe->routineTicks, 2);

    engine::Time::setTimeScale(2.0f);
    // Steps are now 0.2 s long. With an interval of 0.5 s, for example, a wait that starts afresh
    // ends after three steps, so five steps complete one, while a timer that keeps the surplus
    // fires twice.
    runtime.StepFrames(5);  // 1 s more of scaled time
    EXPECT_EQ(probe->timerTicks, 4) << "timers carry the surplus over";
    EXPECT_EQ(probe->routineTicks, 3) << "each wait starts afresh when the routine resumes";
}

TEST_F(AppShellTest, RootIsCreatedOnceAndSurvivesSceneLoads) {
    LogCapture log;
    GameMgr::instance().Init();
    GameObject* root = GameMgr::instance()._engineRoot.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "GameEngine");
    EXPECT_TRUE(log.contains("GameMgr  "));

    // A second Init must keep the existing root; the pointer taken above is compared again after
    // two scene loads.
    GameMgr::instance().Init();
    GameMgr::instance().loadScene("shell/Ticker");
    runtime.Step();
    GameMgr::instance().loadScene("shell/Ticker");
    runtime.Step();
    EXPECT_EQ(GameMgr::instance()._engineRoot.get(), root);
    EXPECT_EQ(GameObject::Find("GameEngine"), root);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "shell/Ticker");
}

TEST_F(AppShellTest, TimersDoNotAdvanceBeforeTheRootExists) {
    int fired = 0;
    auto timer = CustomTimer::TimerMgr::instance().CreateTimerAndStart(0.1f, -1, [&] { ++fired; });
    runtime.StepFrames(5);
    // Half a second has passed for a timer of 0.1 s, so it would have fired by now if it were
    // running.
    EXPECT_EQ(fired, 0);
    GameMgr::instance().Init();
    runtime.StepFrames(5);
    EXPECT_GT(fired, 0);
    // The callback refers to a local variable, so the timer must not outlive this test.
    timer->Stop();
}

TEST_F(AppShellTest, GetInstanceOfAMissingTemplateLogsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(ResMgr::instance().GetInstance("prefabs/NoSuchThing"), nullptr);
    EXPECT_EQ(log.messages(engine::LogType::Error),
              std::vector<std::string>{"未找到資源   prefabs/NoSuchThing"});
}

TEST_F(AppShellTest, GetInstanceMakesAFreshUnparentedCopyThatReleaseDestroys) {
    runtime.LoadScene("shell/Ticker");
    GameObject* a = ResMgr::instance().GetInstance("prefabs/shell/Plain");
    GameObject* b = ResMgr::instance().GetInstance("prefabs/shell/Plain");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), nullptr);

    // Tells whether the object still exists, which the raw pointer cannot once the object is
    // destroyed.
    engine::Ref<GameObject> ref(*a);
    ResMgr::instance().Release(a);
    runtime.Step();
    EXPECT_FALSE(ref);
}

// Not a component, so no OnDisable takes its listener off the bus when the engine goes.
struct LeftBehind {
    void OnLogin(UIEventParam) {}
};

// Subscribes while enabled and leaves the bus when disabled, as the game's
// screens and services do; at quit it is still alive and subscribed.
class TidySubscriber : public engine::MonoBehaviour {
public:
    void OnLogin(UIEventParam) {}

protected:
    void OnEnable() override { UIEventManager::Instance().AddEventListener(1000, listener()); }
    void OnDisable() override { UIEventManager::Instance().RemoveEventListener(1000, listener()); }

private:
    // Builds a new listener on each call. Removal therefore depends on the same owner, method and
    // name being bound as when it was added.
    UIEventListener listener() {
        return UIEventListener::Bind(this, &TidySubscriber::OnLogin, "OnLogin");
    }
};

// The leak report names what is still on the bus once the engine has
// destroyed every object: a listener whose owner forgot it, and nothing of
// an owner that leaves the bus when it goes.
TEST(QuitLeakReport, NamesOnlyListenersLeftAfterTheObjectsHaveGone) {
    // A static initializer runs once per process, so repeating the test does not register the name
    // twice.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<TidySubscriber>("TidySubscriber");
        return true;
    }();
    (void)registered;
    struct Case {
        const char* what;
        bool forgotten;
    };
    for (const Case& c : {Case{"owner leaves the bus when it goes", false},
                          Case{"listener nobody removes", true}}) {
        SCOPED_TRACE(c.what);
        // The owner and the log capture sit outside the inner block because they must outlive the
        // engine: the bus still refers to the owner at quit, and the report is written as the
        // runtime is destroyed.
        LeftBehind owner;
        LogCapture log;
        {
            HeadlessRuntime runtime{0.1f};
            GameMgr::instance().Init();
            engine::GameObject::Create("Subscriber").AddComponent<TidySubscriber>();
            if (c.forgotten) {
                UIEventManager::Instance().AddEventListener(
                    1004, UIEventListener::Bind(&owner, &LeftBehind::OnLogin, "OnLogin"));
            }
            runtime.Step();
            engine::Application::Quit();
            ASSERT_TRUE(runtime.RunUntilQuit(5));
            EXPECT_TRUE(log.messages(engine::LogType::Error).empty())
                << "nothing is reported while the owners still live";
        }
        std::vector<std::string> expected;
        // The subscriber's key 1000 must not show up in either case. The forgotten listener gives
        // exactly one line, with its key and the name given to Bind.
        if (c.forgotten)
            expected.push_back(
                "UIEventManager not remove event OnApplicationQuit, key:1004,method:OnLogin");
        EXPECT_EQ(log.messages(engine::LogType::Error), expected);
    }
}

}  // namespace
