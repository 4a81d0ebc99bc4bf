// The back key pressed with Escape through the EventSystem's input: the
// popups open take it first, then the stack of scenes is walked.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/KeyCode.h"
#include "shell/BackHandler.h"
#include "shell/BackList.h"
#include "shell/BackListener.h"
#include "shell/PopupBackKey.h"
#include "tests/ui/UiTestSupport.h"

namespace {

constexpr const char* kMenu = "tests/ui/Menu";
constexpr const char* kBoard = "tests/ui/Board";

// Scene names serve as the entries of the back stack, so these helpers push and compare plain
// strings.
class BackKeyTest : public ui_test::DriverTest {
protected:
    // Hands over from the active scene to `next`, as a screen does.
    void handOver(const std::string& next) {
        // The push must come before the load, since afterwards activeScene() would already name
        // the new scene.
        BackHandler::_instance.AddScene(activeScene());
        // A failed ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(runtime.LoadScene(next));
    }
    static std::string activeScene() { return engine::SceneManager::GetActiveScene().name(); }
    void back() { driver.Key(engine::KeyCode::Escape); }
    bool quit() { return runtime.engine().hasQuit(); }
};

// The stack holds Gallery, then Menu, with Board on screen. Two back keys take Menu and Gallery
// off in that order, and the third finds the stack empty.
TEST_F(BackKeyTest, WalksBackThroughTwoPushedScenesThenQuits) {
    ASSERT_TRUE(runtime.LoadScene("Gallery"));
    handOver(kMenu);
    handOver(kBoard);
    ASSERT_EQ(BackHandler::_instance.sceneOrder.size(), 2u);

    back();
    EXPECT_EQ(activeScene(), kMenu);
    back();
    EXPECT_EQ(activeScene(), "Gallery");
    EXPECT_TRUE(BackHandler::_instance.sceneOrder.empty());
    EXPECT_FALSE(quit());

    back();
    EXPECT_TRUE(quit()) << "the back key with an empty stack quits";
}

// A plain LoadScene takes nothing off the stack, so two rounds leave Menu on it twice. The first
// two back keys each load Menu again from Menu, and only the third quits.
TEST_F(BackKeyTest, EntriesLeftByOtherWaysBackPileUpAndAreWalkedInTurn) {
    // Two games, each left through a popup's "back to the list" button.
    ASSERT_TRUE(runtime.LoadScene(kMenu));
    handOver(kBoard);
    ASSERT_TRUE(runtime.LoadScene(kMenu));
    handOver(kBoard);
    ASSERT_TRUE(runtime.LoadScene(kMenu));

    back();
    EXPECT_EQ(activeScene(), kMenu);
    back();
    EXPECT_EQ(activeScene(), kMenu);
    EXPECT_FALSE(quit());
    back();
    EXPECT_TRUE(quit());
}

TEST_F(BackKeyTest, OnlyTheReleaseCountsAndOnlyOnceHoweverManyListeners) {
    ASSERT_TRUE(runtime.LoadScene(kMenu));
    engine::GameObject& kept = engine::GameObject::Create("keptListener");
    kept.AddComponent<BackListener>();
    // Kept across loads, this listener is present beside the one of the current scene when the key
    // is released.
    engine::Object::DontDestroyOnLoad(kept);
    handOver(kBoard);
    handOver("Gallery");

    // Press and release are sent separately here, so that the frames between them can be checked.
    engine::Input::Enqueue(
        engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
    runtime.StepFrames(3);
    EXPECT_EQ(activeScene(), "Gallery") << "pressing is not enough";

    engine::Input::Enqueue(
        engine::InputEvent::Key(engine::InputEvent::Kind::KeyUp, engine::KeyCode::Escape));
    runtime.StepFrames(2);
    EXPECT_EQ(activeScene(), kBoard) << "two listeners, one release: one step back";
    // Menu and Board were pushed. A step for each listener would have emptied the stack.
    EXPECT_EQ(BackHandler::_instance.sceneOrder.size(), 1u);
}

// A popup whose back key presses its own button; clicks are counted.
struct CountingPopup {
    // References to objects the engine owns. Once a test destroys the popup's object, they must
    // not be used again.
    engine::GameObject& object;
    engine::Button& button;
    int clicks = 0;

    explicit CountingPopup(const char* name)
        : object(engine::GameObject::Create(name)), button(object.AddComponent<engine::Button>()) {
        // The listener captures this, so the struct must stay where it is while its button can be
        // clicked.
        button.onClick().AddListener([this] { ++clicks; });
        object.AddComponent<PopupBackKey>().button = button;
    }
};

TEST_F(BackKeyTest, TheLatestPopupTakesTheKeyUntilItGoesAndOnlyThenTheStackIsWalked) {
    ASSERT_TRUE(runtime.LoadScene(kMenu));
    handOver(kBoard);
    CountingPopup first("first");
    CountingPopup second("second");

    back();
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks, 0);
    engine::Object::Destroy(&second.object);  // released without closing first
    // Lets the destroyed popup go before the next key, which then falls to the older popup.
    runtime.Step();
    back();
    EXPECT_EQ(first.clicks, 1);

    // A popup with a disabled button still holds the key: no click is counted and Board stays on
    // screen.
    first.button.setInteractable(false);
    back();
    EXPECT_EQ(first.clicks, 1) << "its button is off, so the key does nothing";
    EXPECT_EQ(activeScene(), kBoard) << "and it does not reach the screen behind";

    // Hiding the last popup is enough to give the key up. The next press reaches the stack and
    // goes back to Menu.
    first.object.SetActive(false);
    back();
    EXPECT_EQ(activeScene(), kMenu);
    EXPECT_EQ(first.clicks, 1);
}

// Two BackList components and a scene change must still leave a single holder.
TEST_F(BackKeyTest, BackListMakesOneSurvivingBackHandlerObject) {
    ASSERT_TRUE(runtime.LoadScene(kMenu));
    engine::GameObject::Create("a").AddComponent<BackList>();
    engine::GameObject::Create("b").AddComponent<BackList>();
    ASSERT_TRUE(runtime.LoadScene(kBoard));

    int holders = 0;
    // Looks among the roots that survive loads. The holder must also be bare, with no children and
    // no components.
    for (const auto& root : runtime.engine().dontDestroyScene().roots()) {
        if (root->name() == "BackHandler") {
            ++holders;
            EXPECT_EQ(root->childCount(), 0);
            EXPECT_EQ(root->components().size(), 0u);
        }
    }
    EXPECT_EQ(holders, 1);
}

}  // namespace
