/*
 * Renders one prepared scene into offscreen targets and checks the result pixel by pixel: text,
 * grey material, clipping, rounded shapes, letterboxing and the text cache. A test normally draws,
 * asks PixelRect where an object landed in the target, and then samples single pixels with At or
 * counts matching ones with Count. Positions are therefore taken from the layout rather than
 * written down, so they follow the target's size. The last test covers writing a frame to a PNG
 * file.
 */
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::OffscreenTarget;
using engine::Rect;
using render_test::Hex;
using render_test::Near;

// The tests look objects up by path in the scene loaded here, so renaming one, or changing its
// colour or shape, breaks the tests that sample it.
class PixelTest : public render_test::SceneFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since Load works on what it provides.
        SceneFixture::SetUp();
        Load("tests/render/Pixels");
    }

    Color At(const OffscreenTarget& target, float x, float y) {
        // The cast drops the fraction, which picks the pixel that contains the point.
        return target.PixelAt(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(PixelTest, ChineseLabelInksOnlyInsideItsRectangleInItsColour) {
    OffscreenTarget target(720, 1640);
    Draw(target);
    const Rect box = PixelRect(Object("Canvas/label"), target);
    const Color red = Hex("#D02020");
    const int x0 = static_cast<int>(box.x);
    const int y0 = static_cast<int>(box.y);
    const int x1 = static_cast<int>(box.xMax());
    const int y1 = static_cast<int>(box.yMax());

    // Eight glyphs at 48 px leave thousands of fully inked pixels.
    EXPECT_GT(Count(target, x0, y0, x1, y1, red, 24), 1500);
    // A band 40 px wide around the rectangle stays background white.
    const Color white = Color::White();
    // White pixels in the enlarged rectangle less those in the label itself are the white ones in
    // the band alone. If that equals the band's area, no ink has spilled out. For a label of 400 ×
    // 60 the area would be 480 × 140 - 400 × 60 = 43200.
    const int inBand = Count(target, x0 - 40, y0 - 40, x1 + 40, y1 + 40, white, 4);
    const int inBox = Count(target, x0, y0, x1, y1, white, 4);
    const int bandArea = (x1 - x0 + 80) * (y1 - y0 + 80) - (x1 - x0) * (y1 - y0);
    EXPECT_EQ(inBand - inBox, bandArea);
    EXPECT_FALSE(log.contains("fonts-noto-cjk"));
}

TEST_F(PixelTest, GreyMaterialDesaturatesTheImage) {
    OffscreenTarget target(720, 1640);
    Draw(target);
    const Rect plain = PixelRect(Object("Canvas/plain"), target);
    const Rect grey = PixelRect(Object("Canvas/greyed"), target);
    // The centre of each quadrant of the swatch.
    for (const auto& [u, v] :
         {std::pair{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
        const Color coloured = At(target, plain.x + plain.width * u, plain.y + plain.height * v);
        const Color greyed = At(target, grey.x + grey.width * u, grey.y + grey.height * v);
        const int spread = std::max({coloured.r8(), coloured.g8(), coloured.b8()}) -
                           std::min({coloured.r8(), coloured.g8(), coloured.b8()});
        // Guards the checks below: if the plain image were nearly grey already, the greyed copy
        // would pass without any desaturation.
        EXPECT_GT(spread, 100) << "quadrant " << u << "," << v << " of the plain image";
        EXPECT_LE(std::abs(greyed.r8() - greyed.g8()), 2);
        EXPECT_LE(std::abs(greyed.g8() - greyed.b8()), 2);
        // Equal channels alone would also accept flat grey or black, so the value is compared with
        // the greyscale of the same spot in the plain image.
        EXPECT_TRUE(Near(greyed, coloured.Greyscale(), 3))
            << "the grey keeps the brightness of quadrant " << u << "," << v;
    }
}

TEST_F(PixelTest, RectMaskClipsAChildThatReachesBeyondIt) {
    OffscreenTarget target(720, 1640);
    Draw(target);
    const Rect view = PixelRect(Object("Canvas/viewport"), target);
    const Rect content = PixelRect(Object("Canvas/viewport/content"), target);
    ASSERT_LT(content.x, view.x - 100);  // the child really is wider
    const float midY = view.y + view.height / 2;
    const Color blue = Hex("#2040E0");
    // The samples keep two or three pixels away from the mask's edges, on both sides, so rounding
    // of a fractional edge cannot decide the result.
    EXPECT_TRUE(Near(At(target, view.x + 2, midY), blue));
    EXPECT_TRUE(Near(At(target, view.xMax() - 3, midY), blue));
    EXPECT_TRUE(Near(At(target, view.x - 3, midY), Color::White()));
    EXPECT_TRUE(Near(At(target, view.xMax() + 2, midY), Color::White()));
    // Sweeps the part of the child that lies left of the mask, over the child's full height. It
    // stops one pixel short of the edge for the same reason.
    EXPECT_EQ(Count(target, static_cast<int>(content.x), static_cast<int>(content.y),
                    static_cast<int>(view.x) - 1, static_cast<int>(content.yMax()), blue),
              0);
}

TEST_F(PixelTest, RoundedRectangleAndOutline) {
    OffscreenTarget target(720, 1640);
    Draw(target);
    const Rect round = PixelRect(Object("Canvas/rounded"), target);
    const Color green = Hex("#20A060");
    // One pixel in from the corner lies outside the arc, while one pixel in from the middle of an
    // edge is already filled.
    EXPECT_TRUE(Near(At(target, round.x + 1, round.y + 1), Color::White())) << "corner cut";
    EXPECT_TRUE(Near(At(target, round.center().x, round.y + 1), green)) << "top edge";
    EXPECT_TRUE(Near(At(target, round.x + 1, round.center().y), green)) << "left edge";
    EXPECT_TRUE(Near(At(target, round.center().x, round.center().y), green));

    const Rect ring = PixelRect(Object("Canvas/ring"), target);
    // The outline lies inside the rectangle: 4 px below the top edge is still black, and 12 px
    // below it is past the line and shows the background.
    EXPECT_TRUE(Near(At(target, ring.center().x, ring.y + 4), Color::Black())) << "outline";
    EXPECT_TRUE(Near(At(target, ring.center().x, ring.y + 12), Color::White())) << "inside it";
    EXPECT_TRUE(Near(At(target, ring.center().x, ring.center().y), Color::White())) << "no fill";
    EXPECT_TRUE(Near(At(target, ring.x + 1, ring.y + 1), Color::White())) << "corner cut";
}

TEST_F(PixelTest, InactiveAndDisabledGraphicsDrawNothing) {
    OffscreenTarget target(180, 410);
    Draw(target);
    const Color magenta = Hex("#FF00FF");
    // Searches the whole target, so no position is needed for a graphic that is not supposed to
    // appear.
    EXPECT_EQ(Count(target, 0, 0, target.width(), target.height(), magenta, 30), 0);

    // No Step follows: the next Draw alone must leave the image out, and it must also clear what
    // the first Draw put into the same target.
    Object("Canvas/rounded").GetComponent<engine::Image>()->setEnabled(false);
    Draw(target);
    const Rect round = PixelRect(Object("Canvas/rounded"), target);
    EXPECT_TRUE(Near(At(target, round.center().x, round.center().y), Color::White()));
}

TEST_F(PixelTest, CanvasIsLetterboxedIntoAWideOutput) {
    OffscreenTarget target(1440, 1640);
    Draw(target);
    // The 720-wide canvas is centred: bars of 360 px on either side.
    EXPECT_TRUE(Near(target.PixelAt(359, 800), Color::Black()));
    // 360 and 1079 are the first and last columns of the canvas, 359 and 1080 the nearest ones in
    // the bars, so a shift of one pixel would fail.
    EXPECT_TRUE(Near(target.PixelAt(360, 800), Color::White()));
    EXPECT_TRUE(Near(target.PixelAt(1079, 800), Color::White()));
    EXPECT_TRUE(Near(target.PixelAt(1080, 800), Color::Black()));
    // Content moves with the canvas: the label's red is inside its box.
    const Rect box = PixelRect(Object("Canvas/label"), target);
    EXPECT_GT(box.x, 360);
    EXPECT_GT(Count(target, static_cast<int>(box.x), static_cast<int>(box.y),
                    static_cast<int>(box.xMax()), static_cast<int>(box.yMax()), Hex("#D02020"), 24),
              1500);
}

TEST_F(PixelTest, TextIsDrawnAtThePixelSizeOfTheOutput) {
    // Half the canvas size: the label's glyphs shrink with it but still ink
    // about a quarter of the pixels, not a blurred upscale of a large texture.
    OffscreenTarget full(720, 1640);
    // A second target with the same scene, so the two results differ only through the output size.
    OffscreenTarget half(360, 820);
    Draw(full);
    Draw(half);
    const Color red = Hex("#D02020");
    const Rect big = PixelRect(Object("Canvas/label"), full);
    const Rect small = PixelRect(Object("Canvas/label"), half);
    const int inkFull = Count(full, static_cast<int>(big.x), static_cast<int>(big.y),
                              static_cast<int>(big.xMax()), static_cast<int>(big.yMax()), red, 24);
    const int inkHalf =
        Count(half, static_cast<int>(small.x), static_cast<int>(small.y),
              static_cast<int>(small.xMax()), static_cast<int>(small.yMax()), red, 24);
    // Half the size in both directions means about a quarter of the ink. Thin strokes lose more to
    // anti-aliasing, so the bounds are wide: 4000 inked pixels would allow anything between 500
    // and 2000.
    EXPECT_GT(inkHalf, inkFull / 8);
    EXPECT_LT(inkHalf, inkFull / 2);
}

TEST_F(PixelTest, UnchangedTextIsNotRenderedAgain) {
    OffscreenTarget target(720, 1640);
    Draw(target);
    Draw(target);
    Draw(target);
    // The cache belongs to this target's renderer, so the draws have to share one target. Being a
    // reference, it also shows the builds made by later draws.
    const auto& cache = target.renderer().textCache();
    EXPECT_EQ(cache.builds(), 1u);

    auto* label = Object("Canvas/label").GetComponent<engine::Text>();
    label->setColor(Hex("#2040E0"));  // tinted when drawn: no new texture
    Draw(target);
    EXPECT_EQ(cache.builds(), 1u);
    const Rect box = PixelRect(Object("Canvas/label"), target);
    // The count proves that the new colour really reached the screen, since an unchanged build
    // count would also result if the change were ignored.
    EXPECT_GT(Count(target, static_cast<int>(box.x), static_cast<int>(box.y),
                    static_cast<int>(box.xMax()), static_cast<int>(box.yMax()), Hex("#2040E0"), 24),
              1500);

    // Other characters need another texture, so the next draw adds exactly one build.
    label->setText("经典：第13关");
    Draw(target);
    EXPECT_EQ(cache.builds(), 2u);
}

TEST_F(PixelTest, ScreenshotWritesAPngOfTheFrame) {
    const auto file = std::filesystem::temp_directory_path() / "shudu_render_screenshot.png";
    // A file left by an earlier run would otherwise satisfy the checks below even if nothing were
    // written.
    std::filesystem::remove(file);
    ASSERT_TRUE(engine::Screenshot(file.string()));
    engine::SurfacePtr image(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(image);
    // No size is passed to Screenshot, and the picture comes out at the size of the canvas.
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1640);
    std::filesystem::remove(file);

    // A path that cannot be written gives false and a log entry naming it, not an exception.
    EXPECT_FALSE(engine::Screenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-dir/shot.png"));
}

}  // namespace
