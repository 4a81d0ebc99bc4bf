// The engine's stock button, made in code as a screen would.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTestSupport.h"

namespace {

class ButtonTest : public ui_test::GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        engine::GameObject& o = object("Gallery").AddChild("stock");
        o.AddComponent<engine::RectTransform>().sizeDelta = {200, 80};
        o.AddComponent<engine::Image>();
        button = &o.AddComponent<engine::Button>();
        // The listener holds `this` and counts clicks in the fixture, so pointer clicks and Enter
        // submits both show up in one number.
        button->onClick().AddListener([this] { ++clicks; });
    }
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksAndSubmitsOnlyWhileInteractable) {
    driver.Click("stock");
    EXPECT_EQ(clicks, 1);
    driver.Key(engine::KeyCode::Return);
    EXPECT_EQ(clicks, 2) << "the click selected it, so Enter submits to it";

    button->setInteractable(false);
    // Disabling must drop the selection at once, without a frame in between, or a later Enter
    // would still have a target.
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), nullptr)
        << "it gives up the selection";
    driver.Click("stock");
    EXPECT_EQ(clicks, 2) << "unlike the game's button, the stock one refuses pointer clicks";
    // The tint is read only after 0.3 s of frames, which leaves a colour transition time to reach
    // its end value.
    runtime.RunFor(0.3f);
    EXPECT_EQ(component<engine::Image>("stock").tint(), button->colors.disabledColor);

    button->setInteractable(true);
    // Interactable is turned back on first, so the white tint and the refused click can only come
    // from the component being disabled.
    button->setEnabled(false);
    runtime.RunFor(0.3f);
    EXPECT_EQ(component<engine::Image>("stock").tint(), engine::Color::White())
        << "a disabled control shows no tint";
    driver.Click("stock");
    EXPECT_EQ(clicks, 2);
}

}  // namespace
