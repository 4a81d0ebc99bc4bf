/*
 * Checks the geometry beneath the UI: how anchors, pivot, position, size and scale become a
 * rectangle, how the canvas is fitted into an output, and how the template's "rect" key fills the
 * fields. The plain tests compute placements directly, passing a parent's UiPlacement to PlaceIn
 * of the child. Those on RectKeyTest build objects from JSON and ask for world or screen
 * rectangles. World coordinates have y up from the canvas's bottom left, and screen coordinates
 * have y down from the output's top left. Parsing of hex colours is checked here too.
 */
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::UiPlacement;
using engine::Vector2;

// Compares with a tolerance because scaled placements are not exact in floating point; what names
// the case in a failure.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// The inputs of one placement and the world rectangle they must give. Size is added to the span
// between the anchors, so it is a plain size when they coincide and usually a negative inset when
// they are apart.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // on the 720 × 1640 canvas, y up
};

// Along each axis the size is the anchor span times the parent plus sizeDelta. The pivot lands on
// the point that lies at the pivot's fraction between the anchors, moved by the position. In the
// last case the width is 720 - 100 = 620, the pivot is at x = 360, and the left edge is at 360 -
// 310 = 50.
TEST(RectTransformTest, AnchorsPivotPositionAndSizeOnTheCanvas) {
    const AnchorCase cases[] = {
        {"centred fixed size",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {260, 770, 200, 100}},
        {"offset from the centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {30, -40},
         {200, 100},
         {290, 730, 200, 100}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {0, 0, 720, 1640}},
        {"stretched with a 20 inset",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20, 680, 1600}},
        {"top left corner, pivot top left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {100, 50},
         {10, 1580, 100, 50}},
        {"bottom right corner, pivot bottom right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-5, 5},
         {50, 50},
         {665, 5, 50, 50}},
        {"a bar along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 1540, 720, 100}},
        {"pivot at the bottom left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {100, 100},
         {360, 820, 100, 100}},
        {"stretched, pivot moved by position",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 200},
         {-100, 80},
         {50, 200, 620, 80}},
    };
    // The root placement that stands for the canvas; the cases are placed straight into it,
    // without any game objects.
    const UiPlacement canvas = RectTransform::CanvasPlacement({720, 1640});
    for (const AnchorCase& c : cases) {
        RectTransform rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.pos;
        rect.sizeDelta = c.size;
        const UiPlacement placed = rect.PlaceIn(canvas);
        ExpectRect(placed.WorldRect(), c.expected, c.name);
        // The own rectangle has its origin at the pivot.
        EXPECT_NEAR(placed.rect.x, -c.pivot.x * c.expected.width, 1e-3) << c.name;
        EXPECT_NEAR(placed.rect.y, -c.pivot.y * c.expected.height, 1e-3) << c.name;
    }
}

TEST(RectTransformTest, ScaleShrinksTheObjectAndItsChildrenAboutThePivot) {
    const UiPlacement canvas = RectTransform::CanvasPlacement({720, 1640});
    RectTransform parent;
    parent.sizeDelta = {400, 400};
    parent.localScale = {0.5f, 0.5f};
    const UiPlacement p = parent.PlaceIn(canvas);
    // 400 × 0.5 = 200 around the centre (360, 820), so the corner is at (260, 720). The pivot
    // stays where it is under scaling.
    ExpectRect(p.WorldRect(), {260, 720, 200, 200}, "scaled parent");

    RectTransform child;
    child.anchorMin = {0, 0};
    child.anchorMax = {0, 0};
    child.pivot = {0, 0};
    child.anchoredPosition = {100, 40};
    child.sizeDelta = {50, 50};
    // The parent's placement hands its scale down to offset and size alike: from the corner (260,
    // 720) the child moves by half of (100, 40) to (310, 740), and its 50 becomes 25.
    ExpectRect(child.PlaceIn(p).WorldRect(), {310, 740, 25, 25}, "child of the scaled parent");
}

// Adds nothing to the scene fixture; it gives the tests that need Build and log a name of their
// own.
class RectKeyTest : public render_test::SceneFixture {};

TEST_F(RectKeyTest, TemplateRectKeySetsTheFieldsItNames) {
    auto root = Build(R"({ "name": "box",
        "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
                  "pos": [5, 6], "size": [-10, 20], "scale": [2, 3] },
        "children": [ { "name": "plain" } ] })");
    ASSERT_TRUE(root);
    const auto* rect = root->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (Vector2{1, 0.5f}));
    EXPECT_EQ(rect->pivot, (Vector2{0, 1}));
    // The short keys "pos", "size" and "scale" fill anchoredPosition, sizeDelta and localScale.
    EXPECT_EQ(rect->anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{-10, 20}));
    EXPECT_EQ(rect->localScale, (Vector2{2, 3}));
    // An object without a rect passes its parent's on.
    const engine::GameObject* plain = root->FindChild("plain");
    ASSERT_NE(plain, nullptr);
    // The object gets no RectTransform of its own, yet its world rectangle can still be asked for
    // and equals the parent's.
    EXPECT_EQ(plain->GetComponent<RectTransform>(), nullptr);
    ExpectRect(RectTransform::WorldRectOf(*plain), RectTransform::WorldRectOf(*root), "plain");
}

TEST_F(RectKeyTest, PlacedTemplateKeepsTheRectKeysNotGiven) {
    auto root = Build(R"({ "name": "holder",
        "children": [ { "template": "scenes/tests/render/Box", "rect": { "pos": [7, 8] } } ] })");
    ASSERT_TRUE(root);
    const auto* rect = root->GetChild(0)->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Only the position is given at the place of use, so it alone replaces the template's value.
    EXPECT_EQ(rect->anchoredPosition, (Vector2{7, 8}));
    EXPECT_EQ(rect->sizeDelta, (Vector2{120, 60})) << "the template's own size stays";
    // The given keys must go into the component the template already has; a second RectTransform
    // would leave it open which one counts.
    EXPECT_EQ(root->GetChild(0)->GetComponents<RectTransform>().size(), 1u);
}

TEST_F(RectKeyTest, MalformedRectFailsTheLoadNamingTheField) {
    struct Bad {
        const char* json;
        const char* says;
    };
    // In turn: too few numbers, a wrong type, an unknown key, and a "rect" that is not an object.
    // The last has no field to name, so the message names "rect" itself.
    const Bad cases[] = {
        {R"({ "rect": { "pos": [1] } })", "\"pos\""},
        {R"({ "rect": { "size": "big" } })", "\"size\""},
        {R"({ "rect": { "posX": 1 } })", "\"posX\""},
        {R"({ "rect": [0, 0] })", "key \"rect\""},
    };
    for (const Bad& c : cases) {
        // Otherwise a message from an earlier case could satisfy the check for this one.
        log.clear();
        EXPECT_FALSE(Build(c.json)) << c.json;
        EXPECT_TRUE(log.contains(c.says)) << c.json;
    }
}

TEST_F(RectKeyTest, CanvasRootIsTheWholeCanvasAndContainsHitTestsInCanvasUnits) {
    auto root = Build(R"({ "name": "ui", "components": [ { "type": "Canvas" } ],
        "rect": { "size": [10, 10] },
        "children": [ { "name": "button", "rect": { "pos": [0, 0], "size": [100, 40] } } ] })");
    ASSERT_TRUE(root);
    // The root's own size of 10 × 10 has no effect, because the object with the Canvas takes the
    // whole canvas.
    ExpectRect(RectTransform::WorldRectOf(*root), {0, 0, 720, 1640}, "canvas root");
    const auto* button = root->FindChild("button")->GetComponent<RectTransform>();
    EXPECT_TRUE(button->Contains({360, 820}));
    // The button covers x 310 to 410 and y 800 to 840. The lower left corner belongs to it but the
    // far edges do not, so two touching buttons never both claim a point.
    EXPECT_TRUE(button->Contains({310, 800}));
    EXPECT_FALSE(button->Contains({309, 800}));
    EXPECT_FALSE(button->Contains({410, 800})) << "the far edge belongs to the neighbour";
    EXPECT_FALSE(button->Contains({360, 841}));
    // Without a resized screen the screen is the canvas: y flips, nothing scales.
    ExpectRect(button->ScreenRect(), {310, 800, 100, 40}, "screen rect");
    // The canvas keeps its scale of 1 and moves right by a bar of 360, so 310 becomes 670. The
    // flip gives 1640 - 840 = 800, the same y as before, because the button is centred vertically.
    ExpectRect(button->ScreenRect(engine::Letterbox::Fit({720, 1640}, {1440, 1640})),
               {670, 800, 100, 40}, "screen rect in a wide output");
}

// An output size with the scale and the offset of the canvas's top left corner that must come out
// of it.
struct FitCase {
    Vector2 output;
    float scale;
    Vector2 offset;
};

TEST(LetterboxTest, CanvasFitsWholeAndCentredWithBars) {
    // The scale is the smaller of the two ratios, so the canvas fits whole. For 1500 × 3280 they
    // are about 2.08 and 2; the canvas becomes 1440 wide and (1500 - 1440) / 2 = 30 is left on
    // each side.
    const FitCase cases[] = {
        {{720, 1640}, 1, {0, 0}},
        {{1440, 1640}, 1, {360, 0}},
        {{720, 3280}, 1, {0, 820}},
        {{360, 820}, 0.5f, {0, 0}},
        {{1080, 1920}, 1920.0f / 1640, {(1080 - 720 * 1920.0f / 1640) / 2, 0}},
        {{1440, 3200}, 3200.0f / 1640, {(1440 - 720 * 3200.0f / 1640) / 2, 0}},
        {{1500, 3280}, 2, {30, 0}},
    };
    for (const FitCase& c : cases) {
        const auto fit = engine::Letterbox::Fit({720, 1640}, c.output);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4) << c.output.x << "x" << c.output.y;
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3) << c.output.x << "x" << c.output.y;
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3) << c.output.x << "x" << c.output.y;
        const Vector2 p{123, 456};
        // ToCanvas must undo ToScreen, including the flip of y; a point off the centre would show
        // a missing flip or offset.
        const Vector2 back = fit.ToCanvas(fit.ToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The canvas's top left is the viewport's top left; y points down on screen.
    const auto fit = engine::Letterbox::Fit({720, 1640}, {1440, 1640});
    EXPECT_EQ(fit.ToScreen(Vector2{0, 1640}), (Vector2{360, 0}));
    EXPECT_EQ(fit.ToScreen(Vector2{720, 0}), (Vector2{1080, 1640}));
    // An output without area gives a scale of 0 instead of failing.
    EXPECT_EQ(engine::Letterbox::Fit({720, 1640}, {0, 0}).scale, 0) << "a minimised window";
}

TEST(ColorTest, ParsesHexColoursAndRefusesTheRest) {
    // Six digits give the same colour as FromRGBA8 without an alpha argument; with eight, the last
    // two are the alpha. Capitals and small letters both count.
    EXPECT_EQ(engine::Color::Parse("#FF8000"), engine::Color::FromRGBA8(255, 128, 0));
    EXPECT_EQ(engine::Color::Parse("#00000080"), engine::Color::FromRGBA8(0, 0, 0, 128));
    EXPECT_EQ(engine::Color::Parse("#abcdef"), engine::Color::FromRGBA8(0xAB, 0xCD, 0xEF));
    // Besides a missing "#" and digits that are not hex, these cover lengths just off the accepted
    // six (five and seven) and a trailing space, so the whole string has to match.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG0000", "#FF8000 ", "red"})
        EXPECT_FALSE(engine::Color::Parse(bad)) << bad;
}

}  // namespace

namespace {

// Position here means the pivot in canvas space. The two objects have different parents, anchors
// and scales, so copying anchoredPosition would not bring them together.
TEST_F(RectKeyTest, SettingThePositionPutsThePivotOnAnotherObjectsPivot) {
    auto root = Build(R"({ "name": "ui", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "board", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-100, -300],
                                     "scale": [0.8, 0.8] },
          "children": [ { "name": "cell", "rect": { "anchorMin": [0, 1], "anchorMax": [0, 1],
                                                    "pos": [35, -35], "size": [70, 70] } } ] },
        { "name": "bg", "rect": { "pos": [0, 0], "size": [600, 600] },
          "children": [ { "name": "mark", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0],
                                                    "pivot": [0.5, 0.5], "size": [70, 70] } } ] }
      ] })");
    ASSERT_TRUE(root);
    const auto* cell = root->FindChild("board/cell")->GetComponent<RectTransform>();
    auto* mark = root->FindChild("bg/mark")->GetComponent<RectTransform>();
    // The mark hangs from the lower right corner of "bg", at x = 360 + 300 = 660. To reach the
    // cell's x of 140 it needs an anchored offset of -520, so the setter has to work back through
    // parent and anchor.
    mark->setPosition(cell->position());
    EXPECT_NEAR(mark->position().x, cell->position().x, 1e-3);
    EXPECT_NEAR(mark->position().y, cell->position().y, 1e-3);
    // The board's left edge is at 50 before scaling and the cell's pivot 35 further in, at 85.
    // Scaling by 0.8 about the centre gives 360 + (85 - 360) × 0.8 = 140, the sum written here as
    // 40 + 72 + 28.
    EXPECT_NEAR(cell->position().x, 50 * 0.8f + 360 * 0.2f + 35 * 0.8f, 1e-3)
        << "the pivot of the cell, with the board's scale about its centre";
}

}  // namespace
