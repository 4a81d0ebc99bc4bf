/*
 * Checks how scene loads are requested, applied and reported. SceneManager's calls request a load
 * that takes effect in a later frame, while runtime.LoadScene also runs a frame, so its scene is
 * live on return. Recorders in the loaded scenes write to the journal, from which the tests read
 * the order of destruction, waking and updates. Object lookups and the active scene's name show
 * which scene is live.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using engine::SceneManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneTest : public EngineTest {
protected:
    // Gives an empty string as long as no scene has been switched in.
    std::string activeName() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(SceneTest, LoadSceneSwitchesInTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("tests/First"));
    EXPECT_EQ(activeName(), "");
    EXPECT_EQ(GameObject::Find("Root"), nullptr);

    frame();
    EXPECT_EQ(activeName(), "tests/First");
    ASSERT_NE(GameObject::Find("Root/child"), nullptr);
    // The whole start-up fits in the frame of the switch. A parent wakes and is enabled before its
    // child, and no Start runs until both have done so.
    EXPECT_THAT(journal(), ElementsAre("first:Awake", "first:OnEnable", "firstChild:Awake",
                                       "firstChild:OnEnable", "first:Start", "firstChild:Start",
                                       "first:Update", "firstChild:Update", "first:LateUpdate",
                                       "firstChild:LateUpdate"));
}

TEST_F(SceneTest, LoadingDestroysEverythingButKeptObjects) {
    ASSERT_TRUE(runtime.LoadScene("tests/First"));
    GameObject& kept = GameObject::Create("GameEngine");
    auto& keptRec = kept.AddComponent<Recorder>("kept");
    engine::DontDestroyOnLoad(kept);
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // plain pointer would dangle.
    engine::Ref<GameObject> oldRoot = GameObject::Find("Root");
    journal().clear();

    ASSERT_TRUE(runtime.LoadScene("tests/Second"));
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(GameObject::Find("GameEngine"), &kept);
    EXPECT_TRUE(keptRec.isActiveAndEnabled());
    const auto& j = journal();
    // Gives a line's position in the journal. A missing line gives j.size(), so an OnDestroy that
    // did not happen fails the comparison below.
    const auto at = [&](const std::string& line) {
        return std::find(j.begin(), j.end(), line) - j.begin();
    };
    EXPECT_LT(at("first:OnDestroy"), at("second:Awake")) << "old objects go before new ones wake";
    EXPECT_LT(at("firstChild:OnDestroy"), at("second:Awake"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "kept:OnDisable"), 0);
    // One update, from the single frame that runtime.LoadScene runs.
    EXPECT_EQ(std::count(j.begin(), j.end(), "kept:Update"), 1);
}

TEST_F(SceneTest, SceneReferencesStartAtARootAndSceneObjectsMayPlaceTemplates) {
    ASSERT_TRUE(runtime.LoadScene("tests/Second"));
    GameObject* main = GameObject::Find("Main");
    ASSERT_NE(main, nullptr);
    auto* holder = main->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // The reference is resolved from a root of the scene, not from the object that holds it, so it
    // can reach into a sibling tree.
    EXPECT_EQ(holder->target.get(), GameObject::Find("Side/deep"));
    EXPECT_EQ(holder->recorder.get(), main->GetComponent<Recorder>());
    GameObject* popup = GameObject::Find("Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<Receiver>(), nullptr);
    EXPECT_NE(popup->FindChild("label"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsActivationUntilAllowed) {
    ASSERT_TRUE(runtime.LoadScene("tests/First"));
    auto op = SceneManager::LoadSceneAsync("tests/Second");
    ASSERT_NE(op, nullptr);
    op->setAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);

    runtime.StepFrames(5);
    // Held loads stop at 0.9; the last tenth stands for the activation, so progress reaches 1.0
    // together with isDone.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(activeName(), "tests/First");
    EXPECT_EQ(GameObject::Find("Main"), nullptr) << "the built scene is not live yet";
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "second:Awake"), 0);

    op->setAllowSceneActivation(true);
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(activeName(), "tests/Second");
}

TEST_F(SceneTest, LoadsRequestedBehindAHeldOneWait) {
    auto held = SceneManager::LoadSceneAsync("tests/First");
    held->setAllowSceneActivation(false);
    // The request is accepted although it cannot be applied yet: it queues behind the held load
    // instead of overtaking it.
    ASSERT_TRUE(SceneManager::LoadScene("tests/Second"));
    runtime.StepFrames(3);
    EXPECT_EQ(activeName(), "");

    held->setAllowSceneActivation(true);
    // One frame applies First and then Second, so the later request is the one left active.
    frame();
    EXPECT_EQ(activeName(), "tests/Second") << "both applied in order in one switch phase";
    EXPECT_TRUE(held->isDone());
}

class SceneWaiter : public engine::MonoBehaviour {
public:
    int resumedAtFrame = -1;
    // The operation is taken by value, so the coroutine frame shares ownership of it for as long
    // as it is suspended.
    engine::Routine WaitFor(std::shared_ptr<engine::AsyncOperation> op) {
        co_await op;
        resumedAtFrame = engine::Time::frameCount();
    }
};

TEST_F(SceneTest, RoutineAwaitsAnAsyncLoad) {
    GameObject& keeper = GameObject::Create("keeper");
    // Without this the load would destroy the keeper, and its routine would end before it could
    // resume.
    engine::DontDestroyOnLoad(keeper);
    auto& waiter = keeper.AddComponent<SceneWaiter>();
    auto op = SceneManager::LoadSceneAsync("tests/First");
    waiter.StartCoroutine(waiter.WaitFor(op));
    frame();
    EXPECT_EQ(waiter.resumedAtFrame, 1);
    EXPECT_EQ(activeName(), "tests/First");
}

TEST_F(SceneTest, MissingSceneFailsAtTheCall) {
    EXPECT_FALSE(SceneManager::LoadScene("tests/NoSuchScene"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("tests/NoSuchScene"), nullptr);
    // A path that climbs out with ".." is refused in the same way as an unknown name.
    EXPECT_FALSE(SceneManager::LoadScene("../escape"));
    EXPECT_TRUE(log.contains("tests/NoSuchScene"));
}

TEST_F(SceneTest, SceneThatDoesNotBuildKeepsTheCurrentOneAndSaysWhere) {
    ASSERT_TRUE(runtime.LoadScene("tests/First"));
    // The scene is found, so the call returns an operation; the build error shows up later,
    // through failed() and the log.
    auto op = SceneManager::LoadSceneAsync("tests/Broken");
    ASSERT_NE(op, nullptr);
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(activeName(), "tests/First");
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    const auto errors = log.messages(engine::LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("scenes/tests/Broken.json"));
    EXPECT_THAT(errors[0], HasSubstr("\"Main/bad\""));
    EXPECT_THAT(errors[0], HasSubstr("unknown component type \"NoSuchType\""));
}

}  // namespace
}  // namespace engine_test
