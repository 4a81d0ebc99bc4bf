/*
 * Checks the order in which components get their callbacks, from creation through activation,
 * frames, pause and quit to destruction, and how exceptions thrown in them are contained. The
 * fixture tests act on objects, step frames and mostly compare the journal with an exact sequence,
 * clearing it between phases so that a comparison covers one phase alone. The EngineLifetimeTest
 * cases build their own runtime, because a second engine cannot be created while one is running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderFromCreationToDestroy) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent on an active object; Start waits for the first
    // frame.
    EXPECT_THAT(journal(), ElementsAre("a:Awake", "a:OnEnable"));

    journal().clear();
    frame();
    EXPECT_THAT(journal(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));

    journal().clear();
    engine::Destroy(go);
    EXPECT_THAT(journal(), IsEmpty()) << "destroy waits for the end of the frame";
    frame();
    EXPECT_THAT(journal(), ElementsAre("a:OnDisable", "a:OnDestroy")) << "no Update once destroyed";
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationOnly) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    frame();
    EXPECT_THAT(journal(), IsEmpty());

    // Awake belongs to the first activation only; the second one brings just another OnEnable.
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_THAT(journal(), ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"));
}

TEST_F(LifecycleTest, NeverActivatedObjectGetsNoOnDestroy) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    // The component never had its Awake, so it gets no OnDisable or OnDestroy to match.
    engine::Destroy(go);
    frame();
    EXPECT_THAT(journal(), IsEmpty());
}

TEST_F(LifecycleTest, ActivationPropagatesDownAndStopsAtInactiveChildren) {
    GameObject& parent = GameObject::Create("parent");
    // Switched off before the children exist, so their components stay silent until the whole tree
    // is activated in one go.
    parent.SetActive(false);
    GameObject& child = parent.AddChild("child");
    GameObject& grandchild = child.AddChild("grandchild");
    GameObject& off = parent.AddChild("off");
    // Its own flag is off, so activating the parent does not reach it.
    off.SetActive(false);
    auto& childRec = child.AddComponent<Recorder>("child");
    grandchild.AddComponent<Recorder>("grandchild");
    off.AddComponent<Recorder>("off");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_FALSE(off.activeInHierarchy());
    EXPECT_THAT(journal(), ElementsAre("child:Awake", "child:OnEnable", "grandchild:Awake",
                                       "grandchild:OnEnable"));

    frame();
    parent.SetActive(false);
    // SetActive(false) writes its OnDisable lines at once, so the journal is cleared after it and
    // not before.
    journal().clear();
    frame();
    EXPECT_THAT(journal(), IsEmpty()) << "deactivated objects get no Update";
    // The one update comes from the frame that ran while the parent was active.
    EXPECT_EQ(childRec.updates, 1);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    auto& rec = go.AddComponent<Recorder>("a");
    rec.setEnabled(false);
    go.SetActive(true);
    frame();
    // Awake depends on the object being active, while OnEnable, Start and the updates also need
    // the behaviour to be enabled.
    EXPECT_THAT(journal(), ElementsAre("a:Awake"));
    EXPECT_FALSE(rec.isActiveAndEnabled());

    journal().clear();
    rec.setEnabled(true);
    frame();
    EXPECT_THAT(journal(), ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));

    journal().clear();
    // Both changes call back immediately, so the pair shows up although no frame lies between
    // them.
    rec.setEnabled(false);
    rec.setEnabled(true);
    frame();
    EXPECT_THAT(journal(), ElementsAre("a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"))
        << "Start runs once";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& go = GameObject::Create("a");
    auto& spawner = go.AddComponent<Recorder>("spawner");
    Recorder* late = nullptr;
    spawner.onUpdate = [&](Recorder& self) {
        // The hook runs in every frame, so the pointer limits it to one new component.
        if (late == nullptr)
            late = &self.gameObject().AddComponent<Recorder>("late");
    };
    frame();
    // The new component gets Awake and OnEnable in the middle of the spawner's Update, but no
    // Update or LateUpdate in this frame, as its Start is still due.
    EXPECT_THAT(journal(),
                ElementsAre("spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update",
                            "late:Awake", "late:OnEnable", "spawner:LateUpdate"));
    journal().clear();
    frame();
    // Start calls come before the first Update of the frame, so late:Start is ahead of the spawner
    // although that component is older.
    EXPECT_THAT(journal(), ElementsAre("late:Start", "spawner:Update", "late:Update",
                                       "spawner:LateUpdate", "late:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingItselfInOnEnableLeavesConsistentState) {
    GameObject& go = GameObject::Create("a");
    go.SetActive(false);
    auto& first = go.AddComponent<Recorder>("first");
    auto& second = go.AddComponent<Recorder>("second");
    // The object goes inactive before the second component is reached, so that one gets no Awake
    // at all and the first gets its OnDisable right away.
    first.onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
    go.SetActive(true);
    EXPECT_FALSE(go.activeInHierarchy());
    EXPECT_FALSE(first.isActiveAndEnabled());
    EXPECT_FALSE(second.isActiveAndEnabled());
    EXPECT_THAT(journal(), ElementsAre("first:Awake", "first:OnEnable", "first:OnDisable"));
}

TEST_F(LifecycleTest, ActivationReachesEveryChildWhenACallbackMovesOne) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& mover = parent.AddChild("mover");
    GameObject& stay = parent.AddChild("stay");
    // The callback removes mover from the child list while the parent is still activating its
    // children. The list shrinks from mover, stay to stay alone, so a plain index moving on to 1
    // would miss stay.
    mover.AddComponent<Recorder>("mover").onEnable = [](Recorder& self) {
        self.gameObject().SetParent(nullptr);
    };
    stay.AddComponent<Recorder>("stay");
    parent.SetActive(true);
    EXPECT_TRUE(stay.activeInHierarchy());
    // Moving to the top level keeps the object active, so the journal shows no OnDisable for it.
    EXPECT_TRUE(mover.activeInHierarchy());
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_THAT(journal(),
                ElementsAre("mover:Awake", "mover:OnEnable", "stay:Awake", "stay:OnEnable"));
}

class Thrower : public engine::MonoBehaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject& go = GameObject::Create("bad");
    // Created before the good object, so the exception is thrown ahead of the other Update in the
    // same frame.
    go.AddComponent<Thrower>();
    auto& after = GameObject::Create("good").AddComponent<Recorder>("good");
    std::vector<std::string> uncaught;
    const int id = engine::EngineLog::AddUncaughtHandler(
        [&](const std::exception_ptr& e, std::string_view message, std::string_view) {
            EXPECT_TRUE(e);
            // The message is only a view, so it is copied for use after the handler returns.
            uncaught.emplace_back(message);
        });

    frame();
    frame();
    // The handler refers to local variables and has to be removed before they go out of scope.
    engine::EngineLog::RemoveUncaughtHandler(id);

    EXPECT_EQ(after.updates, 2);
    EXPECT_EQ(after.lateUpdates, 2);
    const auto lines = log.messages(engine::LogType::Exception);
    // One line per frame: a behaviour that throws stays enabled and is called again in the next
    // frame. The size is asserted because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "std::runtime_error: boom");
    EXPECT_THAT(uncaught, ElementsAre("std::runtime_error: boom", "std::runtime_error: boom"));
}

TEST_F(LifecycleTest, ExceptionStackTextNamesTheCallbackAndObject) {
    GameObject::Create("root").AddChild("bad").AddComponent<Thrower>();
    std::string stack;
    // The stack text is passed as a separate argument, so the test listens with a handler of its
    // own instead of reading the captured messages.
    const int id =
        engine::EngineLog::AddHandler([&](std::string_view, std::string_view s, engine::LogType t) {
            if (t == engine::LogType::Exception)
                stack = s;
        });
    frame();
    engine::EngineLog::RemoveHandler(id);
    // The text names the class with its callback and the full path of the object, which tells
    // apart objects that share a name.
    EXPECT_NE(stack.find("Thrower.Update"), std::string::npos) << stack;
    EXPECT_NE(stack.find("root/bad"), std::string::npos) << stack;
}

TEST_F(LifecycleTest, PauseReachesEnabledBehavioursAndFocusListeners) {
    GameObject::Create("a").AddComponent<Recorder>("a");
    GameObject& off = GameObject::Create("off");
    off.AddComponent<Recorder>("off");
    // Switched off after its Awake, so it exists but must not hear about the pause.
    off.SetActive(false);
    std::vector<bool> focus;
    engine::Application::focusChanged().AddListener([&](bool f) { focus.push_back(f); });
    journal().clear();

    // The repeated call changes nothing and raises nothing. Focus is the opposite of paused, so
    // pausing reports false and resuming true.
    engine().SetPaused(true);
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_THAT(journal(), ElementsAre("a:Pause", "a:Resume"));
    EXPECT_THAT(focus, ElementsAre(false, true));
}

TEST_F(LifecycleTest, QuitRunsAfterTheFrameOnce) {
    auto& rec = GameObject::Create("a").AddComponent<Recorder>("a");
    int quittingRaised = 0;
    engine::Application::quitting().AddListener([&] { ++quittingRaised; });
    // Quit is only a request here: the current frame still finishes, and the quit callback comes
    // after it as the last journal line.
    rec.onUpdate = [](Recorder&) { engine::Application::Quit(); };

    EXPECT_TRUE(runtime.RunUntilQuit(10));
    EXPECT_TRUE(engine::Application::isQuitting());
    // One update shows that the run ended with the frame that asked for it and did not go on to
    // ten.
    EXPECT_EQ(rec.updates, 1);
    EXPECT_EQ(quittingRaised, 1);
    EXPECT_EQ(journal().back(), "a:Quit");
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Quit"), 1);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

TEST(EngineLifetimeTest, OnlyOneEngineRunsAtATime) {
    engine::HeadlessRuntime first;
    EXPECT_EQ(engine::Engine::Current(), &first.engine());
    // The constructor throws, and the failed attempt must leave the first engine as the current
    // one.
    EXPECT_THROW(engine::Engine second, std::logic_error);
    EXPECT_EQ(engine::Engine::Current(), &first.engine());
}

// OnDestroy that makes new objects while the engine goes down.
class Respawner : public engine::MonoBehaviour {
protected:
    // The new object carries the same component, so destroying it makes yet another; cleaning up
    // until nothing is left would never end.
    void OnDestroy() override { engine::GameObject::Create("respawned").AddComponent<Respawner>(); }
};

TEST(EngineLifetimeTest, TeardownEndsEvenWhenOnDestroyKeepsMakingObjects) {
    // Outlives the runtime below, so messages from its teardown are captured too.
    testing_support::LogCapture log;
    // Held outside the inner scope, so the handle can still be read after the engine has freed the
    // object.
    std::shared_ptr<engine::ObjectHandle> first;
    {
        engine::HeadlessRuntime runtime;
        RegisterTestTypes();
        first = engine::GameObject::Create("first").AddComponent<Respawner>().handle();
        runtime.Step();
    }
    // Getting here at all shows that the teardown at the end of the scope came to a stop.
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(first->object, nullptr);
}

}  // namespace
}  // namespace engine_test
