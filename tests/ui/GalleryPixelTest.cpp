// What the control gallery shows, read from offscreen screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"
#include "tests/ui/UiTestSupport.h"

namespace {

// Expected colours come from the live components and actual ones from a frame drawn offscreen. A
// shot holds the state at the moment it is taken, so input and frames have to run before it, and a
// later state needs a new shot.
class GalleryPixelTest : public ui_test::GalleryTest {
protected:
    // The frame as the screenshot draws it, at the canvas size.
    std::unique_ptr<engine::OffscreenTarget> shot() {
        // ScreenCentre and ToScreen results are used below as pixel positions in this target
        // without rescaling, so its size has to match the screen they count in.
        auto target = std::make_unique<engine::OffscreenTarget>(720, 1640);
        // ASSERT macros return void and cannot be used in a function that returns a value, so a
        // failure here is recorded and the test goes on.
        EXPECT_TRUE(target->valid());
        engine::UiRenderer ui;
        ui.Render(target->renderer());
        return target;
    }
    // The colour a little above the centre of the object (clear of its label).
    engine::Color at(const engine::OffscreenTarget& shown, std::string_view path) {
        const engine::Vector2 p = driver.ScreenCentre(object(path));
        // Rows count downwards, so minus 30 moves up: a centre of (360.5, 800.7) reads pixel (360,
        // 770).
        return shown.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y) - 30);
    }
    static void expectNear(engine::Color a, engine::Color b) {
        // On a scale of 0 to 255 the tolerance is about 5 steps (0.02 * 255 = 5.1). Alpha is not
        // compared.
        EXPECT_NEAR(a.r, b.r, 0.02f);
        EXPECT_NEAR(a.g, b.g, 0.02f);
        EXPECT_NEAR(a.b, b.b, 0.02f);
    }
    static engine::Color over(engine::Color top, engine::Color bottom) {
        // Plain alpha blending onto an opaque colour: a channel of 0.8 at alpha 0.5 over 0.2 gives
        // 0.4 + 0.1 = 0.5.
        return {top.r * top.a + bottom.r * (1 - top.a), top.g * top.a + bottom.g * (1 - top.a),
                top.b * top.a + bottom.b * (1 - top.a), 1};
    }
};

TEST_F(GalleryPixelTest, TheNonInteractableButtonShowsItsDisabledColour) {
    // About 18 frames for the tint to settle, as a colour still on its way would miss the narrow
    // tolerance.
    runtime.RunFor(0.3f);
    const auto s = shot();
    ASSERT_TRUE(s);
    const auto& disabled = component<engine::Selectable>("btn_disabled");
    const engine::Color face = component<engine::Image>("btn_disabled").color();
    const engine::Color background = component<engine::Image>("Gallery").color();
    // The tint multiplies the image's own colour, and its alpha may let the background through,
    // hence the blend.
    expectNear(at(*s, "btn_disabled"), over(face * disabled.colors.disabledColor, background));
    // The enabled button is the control: it shows its own colour without a tint.
    expectNear(at(*s, "btn_ok"), component<engine::Image>("btn_ok").color());
}

TEST_F(GalleryPixelTest, PressedAndHighlightedStatesTintTheButton) {
    const auto& ok = component<engine::Selectable>("btn_ok");
    const engine::Color face = component<engine::Image>("btn_ok").color();
    // The press is held through the shot; the release comes only after the pressed colour has been
    // read.
    driver.PressAt(driver.ScreenCentre(object("btn_ok")));
    runtime.RunFor(0.3f);
    auto s = shot();
    ASSERT_TRUE(s);
    expectNear(at(*s, "btn_ok"), face * ok.colors.pressedColor);

    driver.ReleaseAt(driver.ScreenCentre(object("btn_ok")));
    runtime.RunFor(0.3f);
    // The first shot still holds the pressed frame, so the state after the release needs its own.
    s = shot();
    SCOPED_TRACE("selected after the click");
    expectNear(at(*s, "btn_ok"), face * ok.colors.highlightedColor);
}

TEST_F(GalleryPixelTest, TheGreyMaterialDesaturates) {
    const auto s = shot();
    ASSERT_TRUE(s);
    const engine::Color plain = at(*s, "swatch");
    const engine::Color grey = at(*s, "swatch_grey");
    // The plain swatch must have a clear colour of its own, or the equal channels below would
    // prove nothing about the material.
    EXPECT_GT(plain.r - plain.b, 0.3f);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.g, grey.b, 0.02f);
}

TEST_F(GalleryPixelTest, ScrolledCellsShowInsideTheViewOnly) {
    // Far more than the list's length, so it stops at its end with the last cell in view.
    driver.Scroll(driver.ScreenCentre(object("scroll")), {0, -100});
    const auto s = shot();
    ASSERT_TRUE(s);
    const engine::Color cellColour = component<engine::Image>("scroll/content/cell1").color();
    const engine::Color background = component<engine::Image>("Gallery").color();
    expectNear(at(*s, "scroll/content/cell24"), cellColour);

    // Just above the view the content goes on, scrolled up, but is clipped.
    const engine::Rect view = component<engine::RectTransform>("scroll").WorldRect();
    const engine::Rect content = component<engine::RectTransform>("scroll/content").WorldRect();
    // The point tested lies 8 above the view. With content reaching more than 20 above it, only
    // clipping can leave the background there.
    ASSERT_GT(content.yMax(), view.yMax() + 20);
    const engine::Vector2 above =
        component<engine::Canvas>("Gallery").fit().ToScreen({view.center().x, view.yMax() + 8});
    SCOPED_TRACE("above the view: clipped");
    expectNear(s->PixelAt(static_cast<int>(above.x), static_cast<int>(above.y)), background);
}

// Text too long for a field is cut at the field's text rectangle: nothing
// of it shows beside the field, editing or not.
TEST_F(GalleryPixelTest, ALongTextDrawsOnlyInsideItsField) {
    auto& field = component<engine::InputField>("input");
    // A limit of 0 lets the whole text in; otherwise the field would shorten it before it could
    // overflow.
    field.characterLimit = 0;
    driver.Click("input");
    driver.Type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const engine::Rect box = component<engine::RectTransform>("input").WorldRect();
    const engine::Color background = component<engine::Image>("Gallery").color();
    const engine::Canvas& canvas = component<engine::Canvas>("Gallery");
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editing: the end shows" : "after the edit: the start shows");
        // The first pass looks at the open edit; Return closes it for the second.
        if (!editing)
            driver.Key(engine::KeyCode::Return);
        const auto s = shot();
        ASSERT_TRUE(s);
        // Two bands beside the field, over the text's line.
        int marked = 0;
        // Five rows, 59 distances and two sides make 590 samples per pass, starting 2 units out to
        // stay off the field's edge.
        for (float dy = -8; dy <= 8; dy += 4) {
            for (float dx = 2; dx <= 60; dx += 1) {
                for (const float x : {box.xMin() - dx, box.xMax() + dx}) {
                    const engine::Vector2 p = canvas.fit().ToScreen({x, box.center().y + dy});
                    const engine::Color c =
                        s->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
                    // One channel off by more than 0.05 is enough to mark a sample.
                    if (std::fabs(c.r - background.r) > 0.05f ||
                        std::fabs(c.g - background.g) > 0.05f ||
                        std::fabs(c.b - background.b) > 0.05f)
                        ++marked;
                }
            }
        }
        EXPECT_EQ(marked, 0) << "beside the field: background only";
    }
}

}  // namespace
