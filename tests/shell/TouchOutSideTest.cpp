/*
 * Checks that TouchOutSideEx calls back once when the EventSystem's selection leaves a panel and
 * its children. Adding the component selects the panel, clicks then move the selection, and
 * running time lets the component notice it. After the callback it stops checking.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "shell/TouchOutSideEx.h"
#include "tests/ui/UiTestSupport.h"

namespace {

class TouchOutSideTest : public ui_test::GalleryTest {
protected:
    // The callback must be set after AddComponent returns; it counts into the fixture, which
    // outlives the call.
    TouchOutSideEx& watch(std::string_view panel) {
        auto& touch = object(panel).AddComponent<TouchOutSideEx>();
        touch.OutSideCallback = [this] { ++calls; };
        return touch;
    }
    engine::GameObject* selected() {
        return engine::EventSystem::current()->currentSelectedGameObject();
    }
    int calls = 0;
};

TEST_F(TouchOutSideTest, CallsBackOnceWhenTheSelectionLeavesThePanel) {
    TouchOutSideEx& touch = watch("toggles");
    EXPECT_EQ(selected(), &object("toggles")) << "the panel is selected when the component comes";
    EXPECT_EQ(touch.allTransform().size(), 9u) << "the panel and everything below it";

    runtime.RunFor(0.5f);
    driver.Click("toggles/hard");
    runtime.RunFor(0.5f);
    EXPECT_EQ(selected(), &object("toggles/hard"));
    EXPECT_EQ(calls, 0) << "the selection is still inside";

    driver.Click("title");  // no control there: the press clears the selection
    EXPECT_EQ(selected(), nullptr);
    runtime.RunFor(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(touch.checking());

    // The selection enters another control and is cleared again, which would raise a second call
    // if checking went on.
    driver.Click("btn_ok");
    driver.Click("title");
    runtime.RunFor(0.5f);
    EXPECT_EQ(calls, 1) << "the check runs no more";
}

TEST_F(TouchOutSideTest, DestroyedPanelStopsChecking) {
    TouchOutSideEx& touch = watch("toggles");
    engine::Object::Destroy(object("toggles"));
    runtime.Step();
    // The same click called back in the test above; with the panel gone it must not.
    driver.Click("title");
    runtime.RunFor(0.5f);
    EXPECT_EQ(calls, 0);
    (void)touch;
}

}  // namespace
