/*
 * Checks how two grouped toggles answer clicks, direct setting and being disabled, in the gallery
 * scene where easy starts on. Both listeners append to one shared list, so a test can check which
 * events were raised and in what order. The list has to be cleared between two clicks when only
 * the events of the second matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace {

using engine::Toggle;

class ToggleTest : public ui_test::GalleryTest {
protected:
    void SetUp() override {
        // The scene must be loaded first: easy() and hard() throw while their objects do not
        // exist.
        GalleryTest::SetUp();
        easy().onValueChanged().AddListener(
            [this](bool on) { changes.push_back(on ? "easy on" : "easy off"); });
        hard().onValueChanged().AddListener(
            [this](bool on) { changes.push_back(on ? "hard on" : "hard off"); });
    }
    Toggle& easy() { return component<Toggle>("toggles/easy"); }
    Toggle& hard() { return component<Toggle>("toggles/hard"); }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, TheGroupKeepsOneOn) {
    ASSERT_TRUE(easy().isOn());
    driver.Click("toggles/hard");
    EXPECT_FALSE(easy().isOn());
    EXPECT_TRUE(hard().isOn());
    // The old choice reports before the new one, although the click went to hard.
    EXPECT_EQ(changes, (std::vector<std::string>{"easy off", "hard on"}));

    changes.clear();
    driver.Click("toggles/hard");
    EXPECT_TRUE(hard().isOn()) << "the one that is on cannot turn itself off";
    EXPECT_TRUE(changes.empty()) << "and nothing changed, so nothing is raised";

    // 0.3 seconds is 18 frames at 60 a second, time for the check marks to reach their final alpha
    // before the exact comparison.
    runtime.RunFor(0.3f);
    EXPECT_EQ(component<engine::Graphic>("toggles/hard/box/check").tint().a, 1.0f);
    EXPECT_EQ(component<engine::Graphic>("toggles/easy/box/check").tint().a, 0.0f);
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGo) {
    component<engine::ToggleGroup>("toggles").allowSwitchOff = true;
    driver.Click("toggles/easy");
    EXPECT_FALSE(easy().isOn());
    EXPECT_FALSE(hard().isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"easy off"}));
}

TEST_F(ToggleTest, NonInteractableTogglesDoNotFlip) {
    hard().setInteractable(false);
    driver.Click("toggles/hard");
    EXPECT_FALSE(hard().isOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, SetIsOnWithoutNotifyStillKeepsTheGroup) {
    hard().SetIsOnWithoutNotify(true);
    EXPECT_FALSE(easy().isOn());
    // The list would record either toggle, so easy going off has to be as silent as hard going on.
    EXPECT_TRUE(changes.empty());
}

}  // namespace
