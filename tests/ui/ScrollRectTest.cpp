/*
 * Exercises vertical scrolling in the gallery scene by comparing the world rectangles of the view
 * and its content after wheel, drag and direct positioning. The fixture looks the components up on
 * each call and returns the rectangles by value, so an expectation placed after an input reads the
 * new layout. Position 1 means the top edges meet and 0 means the bottom edges meet.
 */
#include <gtest/gtest.h>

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
};

TEST_F(ScrollRectTest, StartsAtTheTopAndTheWheelScrollsWithinTheEnds) {
    ASSERT_GT(content().height, view().height) << "24 cells in 8 rows overflow the view";
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax());
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 1);

    driver.Scroll(middle(), {0, -2});  // towards the player: further down the list
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax() + 2 * scroll().scrollSensitivity);

    // World y grows upwards, so going down the list raises the content; this amount is meant to
    // overshoot the end, where the bottom edges must still meet.
    driver.Scroll(middle(), {0, -100});
    EXPECT_FLOAT_EQ(content().yMin(), view().yMin()) << "clamped at the bottom";
    EXPECT_FLOAT_EQ(scroll().verticalNormalizedPosition(), 0);

    driver.Scroll(middle(), {0, 100});
    EXPECT_FLOAT_EQ(content().yMax(), view().yMax()) << "clamped at the top";
}

TEST_F(ScrollRectTest, DraggingScrollsAndIsNoClickOnTheCellUnderIt) {
    const engine::Vector2 from = driver.ScreenCentre(object("scroll/content/cell8"));
    driver.Drag(from, {from.x, from.y - 200}, 8);  // up the screen: the list moves up
    // Screen y grows downwards and world y upwards, so 200 less on screen is 200 more here.
    EXPECT_NEAR(content().yMax(), view().yMax() + 200, 0.5f);
    EXPECT_EQ(count("counters/cells"), 0);
    EXPECT_FALSE(scroll().dragging());

    driver.Click("scroll/content/cell8");
    EXPECT_EQ(count("counters/cells"), 1) << "a tap still clicks";
}

TEST_F(ScrollRectTest, NormalizedPositionPlacesTheContent) {
    scroll().SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content().yMin(), view().yMin());
    scroll().SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll().verticalNormalizedPosition(), 0.5f, 1e-5);
}

}  // namespace
