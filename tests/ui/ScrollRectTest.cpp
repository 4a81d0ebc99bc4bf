/*
 * Scrolls the gallery's list by drag, flick, wheel and direct placement, and checks where its
 * content comes to rest. World y grows upwards, so the content's top edge minus the view's is the
 * distance scrolled, 0 at the top of the list. Screen y grows downwards, which is why a drag up
 * the screen is negative. Whether a drag ends as a flick depends on the still frames before the
 * release: with none the list glides on, after a rest it stays. The cell counter shows whether a
 * gesture was also taken for a tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTestSupport.h"

namespace {

class ScrollRectTest : public ui_test::GalleryTest {
protected:
    engine::ScrollRect& scroll() { return component<engine::ScrollRect>("scroll"); }
    engine::Rect view() { return component<engine::RectTransform>("scroll").WorldRect(); }
    engine::Rect content() {
        return component<engine::RectTransform>("scroll/content").WorldRect();
    }
    engine::Vector2 middle() { return driver.ScreenCentre(object("scroll")); }
    bool moving() { return scroll().moving(); }

    // Press, move `by` in `steps` frames, hold still for `restFrames`, release.
    void dragAndRest(engine::Vector2 from, engine::Vector2 by, int steps, int restFrames) {
        driver.PressAt(from);
        // The press gets a frame of its own, so that the movement starts from a pointer already
        // down.
        runtime.Step();
        for (int i = 1; i <= steps; ++i) {
            // Equal parts, one per frame: 200 in 8 steps moves 25 a frame, and the last step lands
            // exactly on the end point.
            driver.MoveTo(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            runtime.Step();
        }
        runtime.StepFrames(restFrames);
        driver.ReleaseAt(from + by);
        runtime.Step();
    }
    // The cell whose centre is nearest the view's, wherever the list is.
    engine::GameObject& cellNearTheMiddle() {
        engine::GameObject* nearest = nullptr;
        float best = 1e9f;
        for (int i = 1; i <= 24; ++i) {
            engine::GameObject& cell = object("scroll/content/cell" + std::to_string(i));
            const engine::Vector2 d = driver.ScreenCentre(cell) - middle();
            // Squared distances order the cells just as well, so no root is needed.
            if (const float far = d.x * d.x + d.y * d.y; far < best) {
                best = far;
                nearest = &cell;
            }
        }
        return *nearest;
    }
    // A quick upward flick from the middle of the view, released while moving.
    void flick(float distance) {
        const engine::Vector2 from = middle();
        // Four frames and no rest: a distance of 60 is released at 15 a frame.
        dragAndRest(from, {0, -distance}, 4, 0);
    }
};

TEST_F(ScrollRectTest, StartsAtTheTopAndTheWheelScrollsWithinTheEnds) {
    ASSERT_GT(content().height, view().height) << "24 cells in 8 rows overflow the view";
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax());
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 1);

    // Two wheel units move the content by two sensitivities, with no glide afterwards to wait for.
    driver.Scroll(middle(), {0, -2});  // towards the player: further down the list
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax() + 2 * scroll().scrollSensitivity);

    driver.Scroll(middle(), {0, -100});
    EXPECT_FLOAT_EQ(content().yMin(), view().yMin()) << "clamped at the bottom";
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 0);

    driver.Scroll(middle(), {0, 100});
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax()) << "clamped at the top";
}

TEST_F(ScrollRectTest, DraggingScrollsAndIsNoClickOnTheCellUnderIt) {
    const engine::Vector2 from = driver.ScreenCentre(object("scroll/content/cell8"));
    // Up the screen: the list moves up with the finger, which rests before
    // it lifts, so the list stays where the finger left it.
    dragAndRest(from, {0, -200}, 8, 10);
    // Any speed left over from the drag would show as drift in these frames.
    runtime.StepFrames(30);
    EXPECT_NEAR(content().yMax(), view().yMax() + 200, 0.5f);
    EXPECT_FALSE(moving());
    EXPECT_EQ(count("counters/cells"), 0);
    EXPECT_FALSE(scroll().dragging());

    // A tap on the same cell counts, so the zero above comes from the drag and not from a dead
    // counter.
    driver.Click("scroll/content/cell8");
    EXPECT_EQ(count("counters/cells"), 1) << "a tap still clicks";
}

TEST_F(ScrollRectTest, AFlickCarriesTheListOnSlowingDownUntilItRestsOrMeetsTheEnd) {
    const float start = content().yMax();
    flick(60);
    ASSERT_TRUE(moving()) << "released while moving";
    const float released = content().yMax();
    float last = released;
    // Starts huge so that the first frame passes the slowing check.
    float lastStep = 1e9f;
    // The limit of 600 frames, 10 seconds, makes a list that never rests fail below instead of
    // hanging the test.
    for (int frame = 0; frame < 600 && moving(); ++frame) {
        runtime.Step();
        const float step = content().yMax() - last;
        EXPECT_GE(step, 0) << "a flick up keeps moving up";
        // The small allowance covers float rounding when two steps are nearly equal.
        EXPECT_LE(step, lastStep + 1e-3f) << "and slows down";
        last = content().yMax();
        lastStep = step;
    }
    EXPECT_FALSE(moving()) << "a flick comes to rest";
    EXPECT_GT(last, released + 20) << "it carried the list beyond the finger";
    EXPECT_LE(content().yMin(), view().yMin() + 1e-3f) << "never past the end";

    // A long fast flick stops at the end of the list.
    flick(400);
    // Each flick runs at 100 a frame, and together they must reach the end, where the list has to
    // stop exactly.
    flick(400);
    runtime.StepFrames(600);
    EXPECT_FALSE(moving());
    EXPECT_FLOAT_EQ(content().yMin(), view().yMin());
    EXPECT_GT(content().yMax(), start);
}

TEST_F(ScrollRectTest, APressTheWheelOrAPlacementStopsAFlick) {
    // Only the press case changes this; the others release at the middle of the view.
    engine::Vector2 pressed = middle();  // where the finger lifts again
    const struct {
        const char* what;
        std::function<void()> stop;
    } cases[] = {
        {"press",
         [this, &pressed] {
             // Pressing right on a cell gives the final check its meaning: if the hold counted as
             // a tap, this cell would be clicked.
             pressed = driver.ScreenCentre(cellNearTheMiddle());
             driver.PressAt(pressed);
         }},
        {"wheel",
         [this] {
             // A tenth of a unit hardly scrolls, so what is tested is that the wheel ends the
             // glide.
             driver.Scroll(middle(), {0, 0.1f});
         }},
        {"placement", [this] { scroll().SetVerticalNormalizedPosition(0.5f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the top, so that each case has room to glide.
        scroll().SetVerticalNormalizedPosition(1);
        flick(60);
        ASSERT_TRUE(moving());
        c.stop();
        runtime.Step();
        EXPECT_FALSE(moving());
        // Read after the stop, as the wheel and the placement move the content themselves.
        const float held = content().yMax();
        runtime.StepFrames(3);  // shorter than a long press: the release would click
        EXPECT_FLOAT_EQ(content().yMax(), held);
        driver.ReleaseAt(pressed);
        runtime.Step();
    }
    EXPECT_EQ(count("counters/cells"), 0) << "the press that held the list tapped no cell";
}

TEST_F(ScrollRectTest, WithoutInertiaAFlickStopsWhereTheFingerLifts) {
    scroll().inertia = false;
    flick(60);
    EXPECT_FALSE(moving());
    const float released = content().yMax();
    runtime.StepFrames(10);
    EXPECT_FLOAT_EQ(content().yMax(), released);
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    scroll().SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content().yMin(), view().yMin());
    scroll().SetVerticalNormalizedPosition(0.5f);
    // Reads the position back from the placed content, with room for rounding.
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 0.5f, 1e-5);
}

}  // namespace
