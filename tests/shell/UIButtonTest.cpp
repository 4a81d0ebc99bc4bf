// The game's button in the control gallery, pressed through the EventSystem.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/KeyCode.h"
#include "shell/UIButton.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::GameObject;

class UIButtonTest : public ui_test::GalleryTest {
protected:
    // Fetches the component anew at each call. The counts below are read from objects of the
    // gallery, so the tests see what the scene's own listeners recorded.
    UIButton& ok() { return component<UIButton>("btn_ok"); }
    int clicks() { return count("counters/clicks"); }
    int doubles() { return count("counters/doubles"); }
    int longPresses() { return count("counters/presses"); }
};

TEST_F(UIButtonTest, TapShorterThanTheLongPressTimeClicksOnceWithoutLongPress) {
    ASSERT_TRUE(driver.Click("btn_ok"));
    runtime.RunFor(0.5f);

    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(longPresses(), 0);
    EXPECT_EQ(doubles(), 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"Sounds/1007"});
}

TEST_F(UIButtonTest, HoldLongPressesAfterATenthAndThenEveryTenthWithoutAClick) {
    std::vector<float> at;
    float pressedAt = -1;
    // The listener reads pressedAt by reference when it fires. The value is set after the first
    // step, since the button records its press time while handling the press.
    ok().onLongPress().AddListener([&] { at.push_back(engine::Time::time() - pressedAt); });
    driver.PressAt(driver.ScreenCentre(object("btn_ok")));
    runtime.Step();
    pressedAt = ok().my_curPointDownTime;
    // 0.35 s covers the events due at 0.1, 0.2 and 0.3 s and ends before the one at 0.4 s.
    runtime.RunFor(0.35f);
    driver.ReleaseAt(driver.ScreenCentre(object("btn_ok")));
    runtime.Step();

    ASSERT_EQ(at.size(), 3u);
    // Frames are 1/60 s: each event comes in the first frame past its time.
    const float frame = kFrame + 1e-4f;
    EXPECT_NEAR(at[0], 0.1f, frame);
    EXPECT_NEAR(at[1] - at[0], 0.1f, frame);
    EXPECT_NEAR(at[2] - at[1], 0.1f, frame);
    EXPECT_EQ(clicks(), 0) << "the click of the release comes before the pointer-up";
    EXPECT_EQ(sounds.size(), 1u) << "the click sound plays also after a long press";

    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 1) << "the next tap is a plain click again";
    EXPECT_EQ(longPresses(), 3);
}

TEST_F(UIButtonTest, QuickClicksMakeClickThenDoubleClickThenNothing) {
    driver.Click("btn_ok");
    // No waiting time is run between the clicks, so the second falls into the double-click window.
    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(doubles(), 1);

    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 1) << "a third quick click raises nothing";
    EXPECT_EQ(doubles(), 1);
    EXPECT_EQ(sounds.size(), 3u) << "every click plays the sound";

    runtime.RunFor(0.5f);
    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 2) << "past the double-click window a click counts from 1";
}

// Two settings act differently: a button that is not interactable still takes pointer clicks while
// enabled, but a disabled one takes none, as a later test shows.
TEST_F(UIButtonTest, NonInteractableButEnabledClicksOnPointerAndIgnoresSubmit) {
    auto& disabled = component<UIButton>("btn_disabled");
    ASSERT_FALSE(disabled.interactable());

    driver.Click("btn_disabled");
    EXPECT_EQ(count("counters/disabledClicks"), 1);

    engine::EventSystem::current()->SetSelectedGameObject(&object("btn_disabled"));
    driver.Key(engine::KeyCode::Return);
    EXPECT_EQ(count("counters/disabledClicks"), 1) << "submit goes through Press, which refuses";
}

TEST_F(UIButtonTest, SubmitOnTheSelectedButtonClicksAndFlashesThePressedState) {
    engine::EventSystem::current()->SetSelectedGameObject(&object("btn_ok"));
    // Lets the colour change caused by the selection settle, so that the tint read later comes
    // from the submit alone.
    runtime.RunFor(0.5f);
    const engine::Color pressed = ok().colors.pressedColor;
    auto& image = component<engine::Image>("btn_ok");

    // The key-down is queued directly and followed by a single step, so the tint is read in the
    // very frame that handles the submit.
    engine::Input::Enqueue(
        engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::Return));
    runtime.Step();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(image.tint(), pressed) << "pressed at once, without a fade";

    runtime.RunFor(0.3f);
    EXPECT_EQ(image.tint(), ok().colors.highlightedColor) << "back to its state (selected)";
    EXPECT_TRUE(sounds.empty()) << "submit is no click";
}

TEST_F(UIButtonTest, ADisabledButtonGetsNoPointerEvents) {
    ok().setEnabled(false);
    driver.Click("btn_ok");
    driver.Hold("btn_ok", 0.3f);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(longPresses(), 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(UIButtonTest, TurningTheButtonOffEndsALongPress) {
    const auto at = driver.ScreenCentre(object("btn_ok"));
    driver.PressAt(at);
    // 0.25 s holds the events at 0.1 and 0.2 s. The button is then switched off with the finger
    // still down.
    runtime.RunFor(0.25f);
    ASSERT_EQ(longPresses(), 2);
    // A screen runs out of a digit and switches its button off, as the number pad does.
    ok().setInteractable(false);
    ok().setEnabled(false);
    // The release comes while the button is disabled, so the button can't learn of it from a
    // pointer event. The press must already have ended when it was switched off, or the half
    // second after it is enabled again would add long presses.
    driver.ReleaseAt(at);
    runtime.Step();
    ok().setEnabled(true);
    ok().setInteractable(true);
    runtime.RunFor(0.5f);
    EXPECT_EQ(longPresses(), 2) << "no finger on it: no more long presses";
}

TEST_F(UIButtonTest, LeavingTheButtonBeforeTheLongPressCancelsPressAndClick) {
    const auto at = driver.ScreenCentre(object("btn_ok"));
    const auto away = driver.ScreenCentre(object("title"));
    driver.PressAt(at);
    // One step registers the press, and the pointer leaves well before the first long press at 0.1
    // s. The 0.4 s outside would be enough for several if the press were kept.
    runtime.Step();
    driver.MoveTo(away);
    runtime.RunFor(0.4f);
    driver.ReleaseAt(away);
    runtime.Step();
    EXPECT_EQ(longPresses(), 0);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(UIButtonTest, CoveredOrInactiveButtonsAreNotClicked) {
    GameObject& cover = object("Gallery").AddChild("cover");
    // The cover is mostly transparent, yet it takes the hit: what blocks a click is the object in
    // front, not how much of it can be seen.
    cover.AddComponent<engine::Image>().setColor(engine::Color(0, 0, 0, 0.3f));
    runtime.Step();
    const auto result = driver.Click("btn_ok");
    EXPECT_EQ(result.hit, &cover);
    EXPECT_EQ(clicks(), 0) << "a covering object blocks";

    cover.SetActive(false);
    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 1);

    // Waits out the double-click window. Without this, a click that got through could count as a
    // double click and leave the click count at 1 anyway.
    runtime.RunFor(0.5f);
    object("btn_ok").SetActive(false);
    driver.Click("btn_ok");
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
