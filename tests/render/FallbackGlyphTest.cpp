// The close button's "✕", which the Chinese UI face lacks, drawn from the
// fallback face: a cross, not the missing-glyph box (whose frame holds a
// cross too, so the test looks at the frame).
#include <algorithm>

#include "engine/core/Object.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::OffscreenTarget;
using render_test::Hex;
using render_test::Near;

class FallbackGlyphTest : public render_test::SceneFixture {};

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};

TEST_F(FallbackGlyphTest, CloseButtonShowsACrossNotABox) {
    engine::GameObject* button = engine::Instantiate("prefabs/popup/Close");
    ASSERT_NE(button, nullptr);
    runtime.Step();
    OffscreenTarget target(720, 1640);
    Draw(target);
    const engine::Rect r = PixelRect(*button, target);
    const Color ink = Hex("#8A7F6E");
    const auto inked = [&](int x, int y) { return Near(target.PixelAt(x, y), ink, 48); };

    // Inside the round button, clear of its anti-aliased rim.
    const int inset = static_cast<int>(r.width / 5);
    Box glyph;
    for (int y = static_cast<int>(r.y) + inset; y < static_cast<int>(r.yMax()) - inset; ++y) {
        for (int x = static_cast<int>(r.x) + inset; x < static_cast<int>(r.xMax()) - inset; ++x) {
            if (inked(x, y)) {
                glyph.x0 = std::min(glyph.x0, x);
                glyph.y0 = std::min(glyph.y0, y);
                glyph.x1 = std::max(glyph.x1, x);
                glyph.y1 = std::max(glyph.y1, y);
            }
        }
    }
    ASSERT_FALSE(glyph.empty()) << "the label drew nothing";
    const int w = glyph.x1 - glyph.x0 + 1;
    const int h = glyph.y1 - glyph.y0 + 1;
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 10);
    EXPECT_TRUE(inked(glyph.x0 + w / 2, glyph.y0 + h / 2)) << "the strokes cross at the centre";
    // A box has its frame along every edge; a cross touches the edges only
    // at its four ends.
    int frame = 0;
    for (int i = w / 3; i < 2 * w / 3; ++i)
        frame += (inked(glyph.x0 + i, glyph.y0) ? 1 : 0) + (inked(glyph.x0 + i, glyph.y1) ? 1 : 0);
    for (int i = h / 3; i < 2 * h / 3; ++i)
        frame += (inked(glyph.x0, glyph.y0 + i) ? 1 : 0) + (inked(glyph.x1, glyph.y0 + i) ? 1 : 0);
    EXPECT_EQ(frame, 0) << "the middle of the glyph's edges is inked: a missing-glyph box";
    EXPECT_TRUE(inked(glyph.x0 + 1, glyph.y0 + 1) || inked(glyph.x0 + 2, glyph.y0 + 2))
        << "a stroke ends in the top left corner";
}

}  // namespace
